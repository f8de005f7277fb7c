#!/usr/bin/python3
# Writes the import templates the fake service server hands out, once: their
# header rows are the titles the book and audio-video CSV imports and
# attribute updates read, so a filled template saved as CSV imports. Run
# from this folder with python3-xlwt.
import xlwt

BOOK = ["*三级分类ID", "商品编号", "*商品名称", "*岚港价", "*市场价", "成本价", "*商品毛重", "*[包装]长",
        "*[包装]宽", "*[包装]高", "UPC编码", "货号", "包装清单", "售后服务", "*库存量", "*统一主图", "*商品描述",
        "*ISBN", "*版次", "包装", "*出版社", "出版时间", "丛书名", "外文名", "正文语言", "开本", "套装数量", "页数",
        "字数", "印次", "印刷时间", "用纸", "品牌", "附件", "附件数量", "中图法分类号", "主题词", "著者", "编者",
        "译者", "绘者", "校对", "整理", "注释", "编纂", "口述", "朗读", "摄影", "书写", "扩展属性"]
AUDIO_VIDEO = ["*三级分类ID", "商品编号", "*商品名称", "*岚港价", "*市场价", "成本价", "*商品毛重", "*[包装]长",
               "*[包装]宽", "*[包装]高", "UPC编码", "货号", "包装清单", "售后服务", "*库存量", "*统一主图",
               "*商品描述", "商家skuid", "扩展属性"]
BOOK_UPDATE = ["*三级分类ID", "*商品编号", "ISBN", "版次", "出版社", "出版时间", "丛书名", "开本", "套装数量",
               "页数", "字数", "印刷时间", "著者", "译者", "扩展属性"]
AUDIO_VIDEO_UPDATE = ["*三级分类ID", "*商品编号", "导演", "主演", "歌手", "碟数", "集数", "发行时间", "ISBN",
                      "扩展属性"]
LOOKUP = ["一级分类", "二级分类", "三级分类", "三级分类ID"]
DESC = ["字段", "格式", "示例"]


def write(name, sheet, rows):
    book = xlwt.Workbook(encoding="utf-8")
    page = book.add_sheet(sheet)
    for r, row in enumerate(rows):
        for c, text in enumerate(row):
            page.write(r, c, text)
    book.save(name)


write("BookImportTemplate.xls", "图书", [BOOK])
write("AudioVideoImportTemplate.xls", "音像", [AUDIO_VIDEO])
write("BookAttributeUpdate.xls", "图书规格参数", [BOOK_UPDATE])
write("AudioAttributeUpdate.xls", "音像规格参数", [AUDIO_VIDEO_UPDATE])
write("WareCatsLookup.xls", "分类", [LOOKUP, ["图书", "小说", "言情", "1713"], ["音乐", "流行", "CD", "4833"]])
write("DescFormat.xls", "详描", [DESC, ["商品描述", "HTML", "<p>岚港好物</p>"]])
