/*
 * Gives each kind of log line its colour and turns a whole log into an RTF document; the screen
 * and the saved file agree because both ask CorDaLinha. It also holds the definition of the
 * setting that names the validator program.
 */
#include "fiscal/sintegra/LogDoSintegra.h"

#include "core/util/Setting.h"

namespace vx::sintegra {

using namespace Qt::StringLiterals;

QColor CorDaLinha(CorDoLog cor)
{
    switch (cor) {
    case CorDoLog::Erro:
        return QColor(Qt::red);
    case CorDoLog::Sucesso:
        return QColor(0, 128, 0);
    case CorDoLog::Andamento:
        break;
    }
    return QColor(Qt::blue);
}

namespace {

QByteArray escapar(const QString &texto)
{
    QByteArray r;
    for (QChar c : texto) {
        const ushort u = c.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            r += '\\';
            r += char(u);
        } else if (u >= 32 && u < 128) {
            r += char(u);
        } else if (u >= 128) {
            // \uN takes a signed 16-bit number; "?" is what a reader without
            // Unicode shows instead.
            r += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return r;
}

} // namespace

QByteArray LogEmRtf(const QList<LinhaDoLog> &linhas)
{
    // The colour table opens with an empty entry, which RTF numbers 0; so the colours of `cores`
    // get 1, 2 and 3, and the indices chosen below must follow that array's order.
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n{\\colortbl ;";
    const CorDoLog cores[] = {CorDoLog::Erro, CorDoLog::Sucesso, CorDoLog::Andamento};
    for (CorDoLog c : cores) {
        const QColor q = CorDaLinha(c);
        r += "\\red" + QByteArray::number(q.red()) + "\\green" + QByteArray::number(q.green()) + "\\blue" +
             QByteArray::number(q.blue()) + ';';
    }
    r += "}\r\n\\f0\\fs20\r\n";
    for (const LinhaDoLog &l : linhas) {
        const int indice = l.cor == CorDoLog::Erro ? 1 : l.cor == CorDoLog::Sucesso ? 2 : 3;
        r += "\\cf" + QByteArray::number(indice) + ' ' + escapar(l.texto) + "\\par\r\n";
    }
    r += "}\r\n";
    return r;
}

const Setting &ValidadorDoSintegra()
{
    static const Setting s{.group = u"Sintegra"_s,
                           .key = u"Validador"_s,
                           .kind = Setting::Kind::Text,
                           .label = u"Programa validador do Sintegra"_s,
                           .environment = "VENDRIX_SINTEGRA_VALIDADOR"};
    return s;
}

} // namespace vx::sintegra
