"""Runs a function over items on processes forked from this one, so that they find the caller's
data in the memory they inherit rather than have it sent to them."""

import multiprocessing

_CALL = None


def _call(item):
    return _CALL(item)


def forked_map(call, items):
    """[call(item) for item in items], each item on a process of its own when there are more
    than one."""
    global _CALL
    if len(items) < 2:
        return [call(item) for item in items]
    _CALL = call
    try:
        with multiprocessing.get_context("fork").Pool(len(items)) as pool:
            return pool.map(_call, items)
    finally:
        _CALL = None
