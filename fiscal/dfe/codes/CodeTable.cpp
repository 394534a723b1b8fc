#include "fiscal/dfe/codes/CodeTable.h"

#include "fiscal/dfe/Errors.h"

namespace vx::dfe {

namespace {
bool sameCode(QStringView a, const char16_t *b)
{
    return a.compare(QStringView(b), Qt::CaseInsensitive) == 0;
}
} // namespace

int StrToEnumerado(bool &ok, QStringView text, const QStringList &codes, const QList<int> &values)
{
    ok = false;
    for (qsizetype i = 0; i < codes.size() && i < values.size(); ++i) {
        if (text.compare(codes.at(i), Qt::CaseInsensitive) == 0) {
            ok = true;
            return values.at(i);
        }
    }
    return values.isEmpty() ? -1 : values.first();
}

QString EnumeradoToStr(int value, const QStringList &codes, const QList<int> &values)
{
    QString result;
    for (qsizetype i = 0; i < codes.size() && i < values.size(); ++i)
        if (values.at(i) == value)
            result = codes.at(i);
    return result;
}

int StrToEnumeradoUltimo(bool &ok, QStringView text, CodeRows rows)
{
    int result = -1;
    bool found = false;
    for (const CodeRow &row : rows) {
        if (sameCode(text, row.code)) {
            result = row.value;
            found = true;
        }
    }
    ok = found;
    if (!found)
        result = rows.empty() ? -1 : rows.front().value;
    return result;
}

QString EnumeradoToStr(int value, CodeRows rows)
{
    QString result;
    for (const CodeRow &row : rows)
        if (row.value == value)
            result = QString::fromUtf16(row.code);
    return result;
}

QString EnumeradoToStrPorIndice(int value, CodeArray codes)
{
    if (value < 0 || std::size_t(value) >= codes.size())
        return {};
    return QString::fromUtf16(codes[std::size_t(value)]);
}

int StrToEnumeradoEstrito(QStringView text, CodeArray codes, QStringView typeName)
{
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (text == QStringView(codes[i]))
            return int(i);
    throw EVIVoException(QStringLiteral("Valor string inválido para %1: %2").arg(typeName, text));
}

} // namespace vx::dfe
