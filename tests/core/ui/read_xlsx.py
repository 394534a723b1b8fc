#!/usr/bin/python3
"""Reads an .xlsx with openpyxl, independently of the program that wrote it,
and prints every cell of the first sheet as JSON: [[type, value, format], ...]."""
import datetime
import json
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
rows = []
for row in sheet.iter_rows():
    cells = []
    for c in row:
        v = c.value
        if isinstance(v, datetime.datetime):
            kind, v = "datetime", v.isoformat()
        elif isinstance(v, datetime.date):
            kind, v = "date", v.isoformat()
        elif isinstance(v, bool):
            kind = "bool"
        elif isinstance(v, (int, float)):
            kind = "number"
        elif v is None:
            kind = "empty"
        else:
            kind = "text"
        cells.append([kind, v, c.number_format])
    rows.append(cells)
print(json.dumps({"sheet": sheet.title, "rows": rows}))
