/*
 * Builds the padded, zero-filled and formatted fields that make up the stock documents' text
 * lines.
 */
#include "stock/inventory/TextoDoEstoque.h"

#include "core/util/Exibicao.h"
#include "core/util/Texts.h"

#include <QStringList>

namespace vx::stock::texto {

// The width is narrowed to qint8, so it must not exceed 127.
QString aDireita(const QString &t, int n)
{
    return PreencheTexto(t, QStringLiteral(" "), QStringLiteral("R"), qint8(n));
}

QString aEsquerda(const QString &t, int n)
{
    return PreencheTexto(t, QStringLiteral(" "), QStringLiteral("L"), qint8(n));
}

QString zeros(qint64 n, int largura)
{
    return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0'));
}

QString dinheiro(Currency v)
{
    return DinheiroExibido(v);
}

QString quantidade(Currency v, int decimais)
{
    return NumeroExibido(v, decimais);
}

QStringList quebraEm40(const QString &t, const QString &prefixo)
{
    QStringList linhas{aDireita(prefixo + t.left(40), 46)};
    if (t.size() > 40) {
        // A text of 100 characters loses its tail here: the second line ends at the 81st character
        // after a blank, otherwise at the 80th.
        const QString resto = t.at(40) == u' ' ? t.mid(40, 41).trimmed() : u' ' + t.mid(40, 40).trimmed();
        linhas << aDireita(QStringLiteral("      ") + resto, 46);
    }
    return linhas;
}

} // namespace vx::stock::texto
