#pragma once

// Small pieces the receivables and analysis printouts share: fonts, money
// fields, the page number and a column table that lays out captions and
// detail fields alike. Internal to finance/receivables.

#include "core/report/Context.h"
#include "core/util/Currency.h"

#include <QDateTime>
#include <QFont>
#include <QList>
#include <QString>

namespace vx::report {
class Band;
class Report;
}

namespace vx::finance::pecas {

// The printable width of the portrait page, in mm.
inline constexpr double Largura = 190;

QFont fonte(int pontos, bool negrito = false);
// A money field printed with two decimals and thousands.
report::TextFn moeda(const QString &campo);
// "Página: n".
report::TextFn pagina();
// "Página# " and the page number.
report::TextFn paginaNumero();
QVariant dinheiro(Currency v);
QString data(const QDate &d, const char *formato = "dd/MM/yy");
// A count with the thousands dot, ",0".
QString inteiro(qint64 n);

struct Coluna
{
    QString titulo;
    QString campo;
    double x, w;
    bool dinheiro = false;
};
// The captions of the columns on a band, at height `y`.
void titulos(report::Band &banda, const QList<Coluna> &colunas, double y, int pontos = 7);
// One field per column on the detail band; each label named after its field.
void campos(report::Band &detalhe, const QList<Coluna> &colunas, double altura, int pontos = 7);
// The page footer of every page: "Sistema Vendrix" at the left and, when
// given, "Impresso em: " with the date and time of printing at the right.
void rodapeDoSistema(report::Report &r, const QDateTime &emissao = {});

} // namespace vx::finance::pecas
