#include "finance/receivables/PecasDeRelatorio.h"

#include "core/report/Band.h"
#include "core/report/Controls.h"
#include "core/report/Fonte.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace vx::finance::pecas {

QFont fonte(int pontos, bool negrito)
{
    return report::Arial(pontos, negrito);
}

report::TextFn moeda(const QString &campo)
{
    return [campo](const report::Context &c) { return Currency::fromVariant(c.value(campo)).toString(2); };
}

report::TextFn pagina()
{
    return [](const report::Context &c) { return u"Página: "_s + QString::number(c.page()); };
}

report::TextFn paginaNumero()
{
    return [](const report::Context &c) { return u"Página# "_s + QString::number(c.page()); };
}

QVariant dinheiro(Currency v)
{
    return QVariant::fromValue(v);
}

QString data(const QDate &d, const char *formato)
{
    return d.isValid() ? d.toString(QString::fromLatin1(formato)) : QString();
}

QString inteiro(qint64 n)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

void titulos(report::Band &banda, const QList<Coluna> &colunas, double y, int pontos)
{
    for (const Coluna &col : colunas)
        banda.addLabel({col.x, y, col.w, 4.5}, col.titulo)
            .setFont(fonte(pontos, true))
            .setAlignment(col.dinheiro ? Qt::AlignRight : Qt::AlignLeft);
}

void campos(report::Band &detalhe, const QList<Coluna> &colunas, double altura, int pontos)
{
    for (const Coluna &col : colunas) {
        report::Label &l =
            detalhe.addLabel({col.x, 0, col.w, altura}, col.dinheiro ? moeda(col.campo) : report::field(col.campo));
        l.setFont(fonte(pontos)).setAlignment(col.dinheiro ? Qt::AlignRight : Qt::AlignLeft);
        l.setName(col.campo);
    }
}

} // namespace vx::finance::pecas
