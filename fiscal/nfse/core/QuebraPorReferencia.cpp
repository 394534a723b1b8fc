/*
 * Rewrites line breaks and break markers in serialized XML by scanning the string, without parsing
 * it, because a parser would turn the references back into characters. One function tests whether
 * a marker qualifies, and the other two transform a whole document.
 */
#include "fiscal/nfse/core/QuebraPorReferencia.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

const QRegularExpression &referencia()
{
    static const QRegularExpression r(u"&#(?:[xX]([0-9A-Fa-f]{1,6})|([0-9]{1,7}));"_s);
    return r;
}

bool soEspacos(QStringView t)
{
    for (QChar c : t)
        if (!c.isSpace())
            return false;
    return true;
}

QString textoComReferencias(QString t)
{
    // Decimal references become characters first, so one pair of replacements covers both forms:
    // "a&#13;\nb" gives "a&#xD;&#xA;b".
    t.replace(u"&#13;"_s, u"\r"_s).replace(u"&#10;"_s, u"\n"_s);
    return t.replace(u'\r', u"&#xD;"_s).replace(u'\n', u"&#xA;"_s);
}

} // namespace

bool MarcadorPorReferencia(const QString &marcador)
{
    if (marcador.isEmpty())
        return false;
    qsizetype i = 0;
    for (auto it = referencia().globalMatch(marcador); it.hasNext();) {
        const auto m = it.next();
        // Matches must touch: in "&#xD;x&#xA;" the second starts at 6 while `i` is 5, so the
        // marker is refused. The final comparison catches trailing text.
        if (m.capturedStart() != i)
            return false;
        i = m.capturedEnd();
    }
    return i == marcador.size();
}

QString MarcadorComoReferencias(const QString &xml, const QString &marcador)
{
    QString escapado = marcador;
    escapado.replace(u'&', u"&amp;"_s);
    QString t = xml;
    return t.replace(escapado, marcador);
}

QString QuebrasComoReferencias(const QString &xml)
{
    QString saida;
    saida.reserve(xml.size());
    qsizetype i = 0;
    while (i < xml.size()) {
        const qsizetype abre = xml.indexOf(u'<', i);
        const qsizetype fimDoTexto = abre < 0 ? xml.size() : abre;
        const QStringView texto = QStringView(xml).mid(i, fimDoTexto - i);
        // Indentation between elements stays literal; as references it would become content.
        saida += soEspacos(texto) ? texto.toString() : textoComReferencias(texto.toString());
        if (abre < 0)
            break;
        // Markup goes as it is; a comment or CDATA section holds no '>' of its own here.
        const qsizetype fecha = xml.indexOf(u'>', abre);
        // An unclosed tag is copied to the end, which also ends the loop.
        const qsizetype fimDaMarcacao = fecha < 0 ? xml.size() : fecha + 1;
        saida += QStringView(xml).mid(abre, fimDaMarcacao - abre);
        i = fimDaMarcacao;
    }
    return saida;
}

} // namespace vx::nfse
