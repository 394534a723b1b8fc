/*
 * Explains NF-e status codes from a text table embedded in the program, which is parsed into a
 * hash that the public functions share.
 */
#include "fiscal/nfe/codes/MotivosNFe.h"

#include <QHash>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace vx::nfe {

namespace detail {
extern const char *const kMotivosNFe;
}

namespace {

const QHash<int, QString> &tabela()
{
    // Parsed on the first call and kept; the language makes this initialization thread-safe.
    static const QHash<int, QString> t = [] {
        QHash<int, QString> r;
        const QStringList linhas = QString::fromUtf8(detail::kMotivosNFe).split(u'\n', Qt::SkipEmptyParts);
        for (const QString &l : linhas) {
            const qsizetype sep = l.indexOf(u';');
            // Only the first semicolon separates: "100;a;b" gives code 100 and text "a;b". A line
            // without a code before it is skipped, and a repeated code keeps the later text.
            if (sep > 0)
                r.insert(l.left(sep).toInt(), l.mid(sep + 1).trimmed());
        }
        return r;
    }();
    return t;
}

} // namespace

QString TextoDoStatusNFe(int codigo) { return tabela().value(codigo); }

int QuantidadeDeStatusNFe() { return int(tabela().size()); }

QString fncRetornoMotivoNfe(int codigo)
{
    if (codigo == 0)
        return u"Motivo Desconhecido"_s;
    const QString texto = TextoDoStatusNFe(codigo);
    return texto.isEmpty() ? QString() : u"Motivo: "_s + QString::number(codigo) + u" -> "_s + texto;
}

} // namespace vx::nfe
