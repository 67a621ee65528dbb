"""Runs a function over items on processes forked from this one, so that they find the caller's
data in the memory they inherit rather than have it sent to them.

A forked process shares its parent's memory only until it touches it, and Python touches every
object it looks at: a process that works on the parent's data comes to hold as much memory as
the parent. So no more processes are forked than the memory allows (MEMORY, at most what the
system has available): a simulation of 10,000 logs held 18 GB on eight processes."""

import concurrent.futures
import multiprocessing
import os

_CALL = None

# What this process and the processes it forks may hold together, in bytes.
MEMORY = 8 * 1024 ** 3


class WorkerDied(RuntimeError):
    """A process ended before its item was done: killed (for want of memory, most often), or
    it crashed. The items are not all done, and never will be."""


def _call(item):
    return _CALL(item)


def _resident():
    with open("/proc/self/statm", encoding="ascii") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


def _available():
    with open("/proc/meminfo", encoding="ascii") as meminfo:
        for line in meminfo:
            if line.startswith("MemAvailable:"):
                return int(line.split()[1]) * 1024
    return MEMORY


def affordable(processes):
    """How many of that many processes the memory allows: each may come to hold what this one
    holds now, and this one stays."""
    resident = max(_resident(), 1)
    allowed = min(MEMORY, resident + _available())
    return max(1, min(processes, allowed // resident - 1))


def forked_map(call, items):
    """[call(item) for item in items], on forked processes when there are more items than one
    and the memory allows more processes than one. Raises WorkerDied when a process dies before
    it is done, where a pool of multiprocessing would wait for it for ever."""
    global _CALL
    processes = affordable(len(items)) if len(items) > 1 else 1
    if processes < 2:
        return [call(item) for item in items]
    _CALL = call
    try:
        with concurrent.futures.ProcessPoolExecutor(
                processes, mp_context=multiprocessing.get_context("fork")) as pool:
            futures = [pool.submit(_call, item) for item in items]
            try:
                return [future.result() for future in futures]
            except concurrent.futures.process.BrokenProcessPool:
                raise WorkerDied(f"one of its {processes} processes ended before its work was "
                                 "done, killed perhaps for want of memory") from None
    finally:
        _CALL = None
