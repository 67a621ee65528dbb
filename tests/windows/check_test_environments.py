#!/usr/bin/env python3
"""Checks that CTest runs each test of a Polish Windows in the Polish one's wine prefix.

  check_test_environments.py CTEST BUILD_DIR POLISH_PREFIX

Wine writes the user's regional settings into its prefix whenever a program starts in another
locale than the one they were written for; a test of the Polish Windows that ran in the English
prefix would change the short date format under the tests running there. Every test given the
Polish locale (the tests named .cp1250 among them) must therefore be given the Polish prefix too,
and every test named .cp1252 the English locale in the English prefix. Exits with 1 and names the
tests whose environment is wrong.
"""
import json
import subprocess
import sys

POLISH_LOCALE = "LC_ALL=pl_PL.UTF-8"
ENGLISH_LOCALE = "LC_ALL=C.UTF-8"


def test_environments(ctest, build_dir):
    """Each test's name with the variables of its ENVIRONMENT."""
    run = subprocess.run([ctest, "--test-dir", build_dir, "--show-only=json-v1"],
                         capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"ctest could not list the tests (exit status {run.returncode}):\n{run.stderr}")
    environments = {}
    for test in json.loads(run.stdout)["tests"]:
        environment = []
        for prop in test.get("properties", []):
            if prop["name"] == "ENVIRONMENT":
                environment = prop["value"]
        environments[test["name"]] = environment
    return environments


def wrong_environments(environments, polish_prefix):
    """What is wrong with the environment of each test whose environment is wrong."""
    polish_prefix_variable = "WINEPREFIX=" + polish_prefix
    problems = []
    for name, environment in sorted(environments.items()):
        prefixes = [v for v in environment if v.startswith("WINEPREFIX=")]
        polish = POLISH_LOCALE in environment
        if name.endswith(".cp1250") and not polish:
            problems.append(f"{name}: not given {POLISH_LOCALE}")
        if polish and prefixes != [polish_prefix_variable]:
            problems.append(f"{name}: in the Polish locale with {prefixes or 'no WINEPREFIX'}")
        if name.endswith(".cp1252") and (ENGLISH_LOCALE not in environment or prefixes):
            problems.append(f"{name}: not in {ENGLISH_LOCALE} in the English prefix")
    return problems


def main():
    ctest, build_dir, polish_prefix = sys.argv[1:]
    environments = test_environments(ctest, build_dir)
    if not any(name.endswith(".cp1250") for name in environments):
        print("no test of a Polish Windows is registered", file=sys.stderr)
        return 1
    problems = wrong_environments(environments, polish_prefix)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
