#!/usr/bin/python3
"""Workbooks for the tests, written by python3-xlwt, and any workbook's cells
as python3-xlrd reads them.

  xls_fixture.py write PATH        cells from JSON on stdin: {"sheets": [[[row, col, value], ...], ...]}
  xls_fixture.py kind NAME PATH    one of the workbooks of KINDS
  xls_fixture.py dump PATH         JSON of every sheet's cells: [ctype, value] as xlrd gives them
  xls_fixture.py layout PATH       JSON of every sheet's name, merged ranges and column widths
  xls_fixture.py serve             the above one request a line, {"args": [...], "input": text}, one answer a
                                   line, {"ok": bool, "output": text, "error": text}, until stdin closes
"""
import io
import json
import os
import struct
import sys
import traceback

import xlrd
import xlwt
from xlwt.CompoundDoc import XlsDoc

FORMULA, STRING, EOF = 0x0006, 0x0207, 0x000A
END, FREE, FAT_SECTOR, NO_STREAM = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFF


def record(rid, body):
    return struct.pack('<HH', rid, len(body)) + body


def walk(stream):
    pos = 0
    while pos < len(stream):
        rid, size = struct.unpack_from('<HH', stream, pos)
        yield rid, bytearray(stream[pos + 4:pos + 4 + size])
        pos += 4 + size


def patch(stream, results=(), before_last_eof=b''):
    """Gives the formulas, in order, the cached results xlwt leaves out, and
    puts extra records before the last EOF (a one-sheet workbook's sheet end)."""
    results = list(results)
    parts = list(walk(stream))
    last_eof = max(i for i, (rid, _) in enumerate(parts) if rid == EOF)
    out = b''
    for i, (rid, data) in enumerate(parts):
        extra = b''
        if rid == FORMULA and results:
            kind, value = results.pop(0)
            if kind == 'number':
                data[6:14] = struct.pack('<d', value)
            elif kind == 'bool':
                data[6:14] = bytes([1, 0, int(value), 0, 0, 0, 0xFF, 0xFF])
            elif kind == 'empty':
                data[6:14] = bytes([3, 0, 0, 0, 0, 0, 0xFF, 0xFF])
            else:
                data[6:14] = bytes([0, 0, 0, 0, 0, 0, 0xFF, 0xFF])
                extra = record(STRING, struct.pack('<HB', len(value), 1) + value.encode('utf-16-le'))
        if i == last_eof:
            out += before_last_eof
        out += record(rid, bytes(data)) + extra
    return out


def mini_compound(stream):
    """A compound file whose one stream lies in the mini stream: sector 0 the
    FAT, 1 the directory, 2 the mini FAT, 3 on the mini stream."""
    minis = (len(stream) + 63) // 64
    mini = stream.ljust(minis * 64, b'\0')
    roots = (len(mini) + 511) // 512
    minifat = [i + 1 for i in range(minis - 1)] + [END]
    fat = [FAT_SECTOR, END, END] + [3 + i + 1 for i in range(roots - 1)] + [END]
    header = b'\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1' + b'\0' * 16 + struct.pack(
        '<HHHHH6xLLLLLLLLL', 0x3E, 3, 0xFFFE, 9, 6, 0, 1, 1, 0, 4096, 2, 1, END, 0)
    header += struct.pack('<L', 0) + struct.pack('<L', FREE) * 108

    def entry(name, kind, child, start, size):
        encoded = (name + '\0').encode('utf-16-le') if name else b''
        return (encoded.ljust(64, b'\0') + struct.pack('<HBBLLL', len(encoded), kind, 1, NO_STREAM, NO_STREAM, child)
                + b'\0' * 36 + struct.pack('<LLL', start, size, 0))

    directory = (entry('Root Entry', 5, 1, 3, len(mini)) + entry('Workbook', 2, NO_STREAM, 0, len(stream))
                 + entry('', 0, NO_STREAM, END, 0) * 2)

    def sector(values):
        return b''.join(struct.pack('<L', v) for v in values).ljust(512, b'\xFF')

    return header + sector(fat) + directory + sector(minifat) + mini.ljust(roots * 512, b'\0')


def sheet_of(book, name, cells):
    sheet = book.add_sheet(name)
    for row, col, value in cells:
        sheet.write(row, col, value)
    return sheet


def texts_and_numbers():
    book = xlwt.Workbook(encoding='utf-8')
    sheet = sheet_of(book, 'cells', [
        (0, 0, '商品编号'), (0, 1, 'café 5°'), (0, 2, '长' * 5000), (0, 3, 'x' * 9000), (0, 4, ''),
        (1, 0, 0), (1, 1, 1), (1, 2, -7), (1, 3, 536870911), (1, 4, 1000123456), (1, 5, 12.5),
        (1, 6, 0.1), (1, 7, 9999.999), (1, 8, -1e-300), (1, 9, 3.14159265358979), (1, 10, 2 ** 53 + 2),
        (2, 0, True), (2, 1, False),
        (3, 3, 'after gaps'), (5, 0, 'row five'), (6, 5, 'end')])
    sheet.write(3, 1, None, xlwt.easyxf('font: bold on'))
    # Records xlwt never writes: several RK cells in one, blanks in one, a
    # text of its own.
    mulrk = struct.pack('<HH', 4, 1) + b''.join(struct.pack("<HL", 15, ((n << 2) | 2) & 0xFFFFFFFF) for n in (5, -3, 800)) \
        + struct.pack('<H', 3)
    mulblank = struct.pack('<HH', 4, 4) + struct.pack('<HH', 15, 15) + struct.pack('<H', 5)
    label = struct.pack('<HHHHB', 6, 2, 15, 6, 1) + '标签 text'[:6].encode('utf-16-le')
    rk_hundredths = struct.pack('<HHHL', 6, 3, 15, (1234 << 2) | 3)
    return patch(book.get_biff_data(), before_last_eof=record(0x00BD, mulrk) + record(0x00BE, mulblank)
                 + record(0x0204, label) + record(0x027E, rk_hundredths))


def formulas():
    book = xlwt.Workbook(encoding='utf-8')
    sheet_of(book, 'formulas', [(0, c, xlwt.Formula('1+1')) for c in range(5)] + [(1, 0, 'plain')])
    return patch(book.get_biff_data(), [('number', 24.0), ('bool', True), ('text', '合计 café'),
                                        ('empty', None), ('text', 'x' * 300)])


def many_rows():
    book = xlwt.Workbook(encoding='utf-8')
    sheet_of(book, 'rows', [(r, c, ('第%d行' if c else 'row %d café') % r) for r in range(2000) for c in (0, 1)])
    return book.get_biff_data()


def small():
    book = xlwt.Workbook(encoding='utf-8')
    sheet_of(book, 'small', [(0, 0, '小'), (0, 1, 3), (1, 0, 2.5)])
    return book.get_biff_data()


def three_sheets():
    book = xlwt.Workbook(encoding='utf-8')
    for n in range(3):
        sheet_of(book, 'sheet%d' % n, [(0, 0, 'sheet %d' % n), (n + 1, n, n * 10)])
    return book.get_biff_data()


def replaced(stream, rid, change):
    """The stream with the first record of id rid changed in place."""
    out, done = b'', False
    for this, data in walk(stream):
        if this == rid and not done:
            this, data, done = change(data) + (True,)
        out += record(this, bytes(data))
    return out


def encrypted():
    # FILEPASS in the place of CODEPAGE, of the same size, so nothing moves.
    return replaced(small(), 0x0042, lambda data: (0x002F, bytearray(len(data))))


def huge_count():
    return replaced(small(), 0x00FC, lambda data: (0x00FC, data[:4] + struct.pack('<L', 0x7FFFFFFF) + data[8:]))


def wide_column():
    book = xlwt.Workbook(encoding='utf-8')
    sheet_of(book, 'wide', [(0, 0, 1)])
    return patch(book.get_biff_data(), before_last_eof=record(0x0203, struct.pack('<HHHd', 0, 300, 15, 1.0)))


def claiming_blanks():
    """A MULBLANK holding one format that names columns 0 to 255 as blank."""
    book = xlwt.Workbook(encoding='utf-8')
    sheet_of(book, 'blanks', [(0, 0, 1)])
    return patch(book.get_biff_data(), before_last_eof=record(0x00BE, struct.pack('<HHHH', 1, 0, 15, 255)))


def bench_goods():
    """30 000 rows of 20 columns: numbers, whole and not, beside Chinese texts."""
    book = xlwt.Workbook(encoding='utf-8')
    sheet = book.add_sheet('goods')
    for r in range(30000):
        for c in range(20):
            if c % 2:
                sheet.write(r, c, '橙岭保温杯%d号 %d列' % (r % 1000, c))
            else:
                sheet.write(r, c, r * 20 + c if c % 4 == 0 else r + c / 8.0)
        if r % 1000 == 999:
            sheet.flush_row_data()
    return book.get_biff_data()


VENDER_TITLES = ['商品编号', '商品名称', '货号', '岚港价', '市场价', '库存', '商品属性', '外部ID', '毛重']
BENCH_TITLES = VENDER_TITLES + ['成本价', '包装清单', '店内分类', 'UPC编码', '售后服务', '商品描述', '特殊属性',
                                '统一主图', '销售属性别名', '包装尺寸', 'sku信息']


def vender_row(sheet, r, goods, size, titles):
    """One row of goods item `goods`, its SKU `size`: the back office's export."""
    colour = '纯白' if (r + goods) % 2 else '浅灰'
    values = {'商品编号': 'ZV%05d' % goods, '商品名称': '样品 纯棉T恤 %d号' % goods, '货号': 'HH-%05d' % goods,
              '岚港价': '%d.%02d' % (59 + goods % 40, (size * 25) % 100), '市场价': '%d.00' % (99 + goods % 40),
              '库存': 10 + size * 5, '商品属性': colour, '外部ID': 'SKU-%05d-%d' % (goods, size),
              '毛重': '0.%d' % (2 + size)}
    for c, title in enumerate(titles):
        sheet.write(r + 1, c, values.get(title, '%s %d' % (title, goods)))


def vender_book(items, titles):
    """Items of (goods number, SKU count) in the back office's layout."""
    book = xlwt.Workbook(encoding='utf-8')
    sheet = book.add_sheet('goods')
    for c, title in enumerate(titles):
        sheet.write(0, c, title)
    r = 0
    for goods, skus in items:
        for size in range(skus):
            vender_row(sheet, r, goods, size, titles)
            r += 1
            if r % 1000 == 999:
                sheet.flush_row_data()
    return book.get_biff_data()


def vender_sample():
    """40 rows for 15 goods items: ten of three SKUs, five of two."""
    return vender_book([(g, 3 if g <= 10 else 2) for g in range(1, 16)], VENDER_TITLES)


def vender_bench():
    """20 000 rows of 20 columns for 10 000 goods items of two SKUs each."""
    return vender_book([(g, 2) for g in range(1, 10001)], BENCH_TITLES)


KINDS = {'texts': texts_and_numbers, 'formulas': formulas, 'rows': many_rows, 'three': three_sheets,
         'encrypted': encrypted, 'hugecount': huge_count, 'widecolumn': wide_column,
         'claimingblanks': claiming_blanks, 'bench': bench_goods,
         'vender': vender_sample, 'venderbench': vender_bench}


def save(stream, path):
    XlsDoc().save(path, stream)


def write_json(path, source):
    spec = json.load(source)
    book = xlwt.Workbook(encoding='utf-8')
    for n, cells in enumerate(spec['sheets']):
        sheet_of(book, 'sheet%d' % n, cells)
    book.save(path)


def dump(path, out):
    book = xlrd.open_workbook(path)
    sheets = [{'nrows': s.nrows, 'ncols': s.ncols,
               'cells': [[[s.cell_type(r, c), s.cell_value(r, c)] for c in range(s.ncols)] for r in range(s.nrows)]}
              for s in book.sheets()]
    json.dump({'sheets': sheets}, out, ensure_ascii=False)


def layout(path, out):
    book = xlrd.open_workbook(path, formatting_info=True)
    sheets = [{'name': s.name, 'merged': sorted([list(m) for m in s.merged_cells]),
               'widths': {str(c): info.width for c, info in s.colinfo_map.items()}}
              for s in book.sheets()]
    json.dump({'sheets': sheets}, out, ensure_ascii=False)


def main(args, source, out):
    if args[0] == 'write':
        write_json(args[1], source)
    elif args[0] == 'kind' and args[1] == 'small':
        with open(args[2], 'wb') as out:
            out.write(mini_compound(small()))
    elif args[0] == 'kind':
        save(KINDS[args[1]](), args[2])
    elif args[0] == 'layout':
        layout(args[1], out)
    else:
        dump(args[1], out)


def serve():
    answers = os.fdopen(os.dup(1), 'w', encoding='ascii')
    # What a library prints on its own goes to stderr instead of between the answers.
    os.dup2(2, 1)
    for line in iter(sys.stdin.buffer.readline, b''):
        request = json.loads(line.decode('utf-8'))
        out = io.StringIO()
        try:
            main(request['args'], io.StringIO(request.get('input', '')), out)
            answer = {'ok': True, 'output': out.getvalue()}
        except Exception:
            answer = {'ok': False, 'output': '', 'error': traceback.format_exc()}
        answers.write(json.dumps(answer) + '\n')
        answers.flush()


if __name__ == '__main__':
    if sys.argv[1:] == ['serve']:
        serve()
    else:
        main(sys.argv[1:], sys.stdin, sys.stdout)
