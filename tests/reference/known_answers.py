#!/usr/bin/env python3
"""Recomputes the known answers of the encoder's tests with an encoder of its own.

It shares no code with encoder/ or the tests: TEA, the pad generator and the record are
written out here, and the CRC-32 is Python's zlib. It reads the default key and the
rows (text, seed, encoding) of the table that the C++ tests read too, encodes each text
anew, and fails unless every line is a row that agrees (- reads the table from stdin):

    python3 tests/reference/known_answers.py tests/known_answers.tsv
"""
import struct
import sys
import zlib

MASK = 0xFFFFFFFF


def tea_encrypt(x, y, k):
    total = 0
    for _ in range(32):
        total = (total + 0x9E3779B9) & MASK
        x = (x + ((((y << 4) + k[0]) ^ (y + total) ^ ((y >> 5) + k[1])) & MASK)) & MASK
        y = (y + ((((x << 4) + k[2]) ^ (x + total) ^ ((x >> 5) + k[3])) & MASK)) & MASK
    return x, y


def encode(text, seed, key):
    state = seed

    def rand():
        nonlocal state
        state = (state * 214013 + 2531011) & MASK
        return (state >> 16) & 0x7FFF

    pad = (4 - len(text) if len(text) < 3 else 0) + rand() % 4 + 1
    record = bytearray([pad] + [rand() & 0xFF for _ in range(pad)]) + text
    record += zlib.crc32(record).to_bytes(4, "big")
    for i in range(len(record) - 7):
        struct.pack_into("<II", record, i, *tea_encrypt(*struct.unpack_from("<II", record, i), key))
    return record.hex().upper()


def main(table_file):
    lines = (sys.stdin if table_file == "-" else open(table_file, encoding="ascii")).read().splitlines()
    fields = [line.split("\t") for line in lines if line and not line.startswith("#")]
    if not fields or fields[0][0] != "key" or len(fields[0]) != 5 or any(len(row) != 3 for row in fields[1:]):
        sys.exit(f"{table_file}: not a key line and rows of three tab-separated fields")
    key = [int(word, 16) for word in fields[0][1:]]
    wrong = 0
    for text, seed, expected in fields[1:]:
        got = encode(text.encode("ascii"), int(seed), key)
        wrong += got != expected
        print(f"{'ok' if got == expected else 'WRONG'}: {text!r} seed {seed}: {got}")
    sys.exit(1 if wrong or len(fields) < 2 else 0)


if __name__ == "__main__":
    main(sys.argv[1])
