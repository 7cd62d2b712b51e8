"""Prints the used cells of an .xlsx file's first sheet as an independent reader sees them:
coordinate, value type, number format and value, one cell a line. The file is handed over open,
whatever its name's extension. Exits with 77 when openpyxl is not installed."""
import sys

try:
    import openpyxl
except ImportError:
    sys.exit(77)

sys.stdout.reconfigure(encoding="utf-8")
with open(sys.argv[1], "rb") as file:
    sheet = openpyxl.load_workbook(file).worksheets[0]
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None:
                print(f"{cell.coordinate} {type(cell.value).__name__} {cell.number_format} {cell.value}")
