#!/usr/bin/env python3
"""The 25-digit check key (ASBACE) of the regional state banks, computed
again from the bank documents' own description, apart from the C++ kit.

A rule is the text of the bank table's "chave" cell: "asbace" and options,
"esquerda" (weights paired from the left: "2121..." and "765432..."),
"repete10" (after a raise, a remainder of 10 raises the first digit again).
"""


def _weights(cycle, n, from_left):
    if from_left:
        return [cycle[i % len(cycle)] for i in range(n)]
    return list(reversed([cycle[i % len(cycle)] for i in range(n)]))


def first_digit(body, from_left):
    total = 0
    for ch, w in zip(body, _weights([2, 1], len(body), from_left)):
        p = int(ch) * w
        total += p - 9 if p > 9 else p
    return 0 if total % 10 == 0 else 10 - total % 10


def remainder(text, from_left):
    cycle = [7, 6, 5, 4, 3, 2] if from_left else [2, 3, 4, 5, 6, 7]
    return sum(int(ch) * w for ch, w in zip(text, _weights(cycle, len(text), from_left))) % 11


def check_digits(body, rule):
    """(d1, d2, raises) of a body of digits under a rule cell."""
    options = set(rule.split(",")[1:])
    from_left = "esquerda" in options
    again_on_ten = "repete10" in options
    d1 = first_digit(body, from_left)
    r = remainder(body + str(d1), from_left)
    raises = 0
    if r == 1:
        while True:
            d1 = (d1 + 1) % 10
            raises += 1
            r = remainder(body + str(d1), from_left)
            if not (r == 1 or (again_on_ten and r == 10)):
                break
            if raises >= 10:
                raise ValueError(f"no check digits for {body}")
    return d1, (0 if r == 0 else 11 - r), raises


def key_problem(key, rule):
    """None when the 25-digit key carries the check digits of its body."""
    if len(key) != 25 or not key.isdigit():
        return f"key is not 25 digits: {key!r}"
    d1, d2, _ = check_digits(key[:23], rule)
    if key[23:] != f"{d1}{d2}":
        return f"key {key} should end in {d1}{d2}"
    return None


if __name__ == "__main__":
    import sys
    for body in sys.argv[2:]:
        print(body, *check_digits(body, sys.argv[1]))
