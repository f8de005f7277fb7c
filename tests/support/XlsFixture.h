#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace Zentrova {
namespace test {

// Excel 97 workbooks written by python3-xlwt, and any workbook's cells as
// python3-xlrd reads them, through tests/support/xls_fixture.py.

// One list of [row, col, value] per sheet; a value is a number, a text or a
// boolean.
bool WriteXls(const QString &path, const QJsonArray &sheets);
// One of the script's fixed workbooks: "texts", "formulas", "rows", "three"
// or "small" (a workbook stream in the compound file's mini stream); "vender",
// the demo's back-office export of 15 goods items in 40 rows.
bool WriteXlsKind(const QString &kind, const QString &path);
// {"sheets": [{"nrows", "ncols", "cells": [[[ctype, value], ...], ...]}]}
// with xlrd's cell types; empty when xlrd cannot read the file.
QJsonObject ReadXlsWithXlrd(const QString &path);
// {"sheets": [{"name", "merged": [[rlo, rhi, clo, chi], ...] sorted,
// "widths": {"col": width}}]}; empty when xlrd cannot read the file.
QJsonObject ReadXlsLayoutWithXlrd(const QString &path);
// The first sheet's rows of ReadXlsWithXlrd.
QJsonArray FirstSheetRowsWithXlrd(const QString &path);

} // namespace test
} // namespace Zentrova
