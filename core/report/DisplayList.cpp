/*
 * Looks up items in a page's display list by kind, band or text, and joins documents into one run
 * of pages.
 */
#include "core/report/DisplayList.h"

namespace vx::report {

const QFont &DisplayItem::blankFont()
{
    static const QFont font;
    return font;
}

QStringList DisplayPage::texts() const
{
    QStringList out;
    for (const DisplayItem &item : items)
        if (item.kind == DisplayItem::Kind::Text)
            out << item.text();
    return out;
}

// The pointers refer into this page's items, so changing that list or destroying the page
// invalidates them.
QList<const DisplayItem *> DisplayPage::itemsOfBand(const QString &band) const
{
    QList<const DisplayItem *> out;
    for (const DisplayItem &item : items)
        if (item.band == band)
            out << &item;
    return out;
}

const DisplayItem *DisplayPage::findText(const QString &text) const
{
    for (const DisplayItem &item : items)
        if (item.kind == DisplayItem::Kind::Text && item.text() == text)
            return &item;
    return nullptr;
}

void Document::append(const Document &other)
{
    // Numbering continues from the last page's index, not the page count: after index 4, an
    // appended page 0 becomes 5.
    const int base = pages.isEmpty() ? 0 : pages.last().documentIndex + 1;
    for (DisplayPage page : other.pages) {
        page.documentIndex += base;
        pages.append(std::move(page));
    }
    // An empty title here means the whole info is replaced, not just the title.
    if (info.title.isEmpty())
        info = other.info;
}

} // namespace vx::report
