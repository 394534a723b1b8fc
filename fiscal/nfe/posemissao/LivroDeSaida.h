#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::nfe {

// One line of the output invoices book (T_LVSAI) as "Notas Fiscais de
// Saída" types it: a range of invoices of one series and CFOP, with their
// values, for a competence month.
struct LinhaDoLivroDeSaida
{
    std::optional<qlonglong> autocod;  // empty: a new line
    int cdemp = 0;
    QString nfini, nffin, serie, cfop, tpdoc, estnf;
    std::optional<QDate> dtemi, dtsai;  // empty boxes are stored as no date
    Currency vcont, bcalc, aliq, icms, bcsubs, icmsubs, isentas, outros;
    int mes = 0;  // 1 to 12; 0 when none is chosen
    int ano = 0;
};

// "JAN" … "DEZ", in the order of the month list.
const QStringList &MesesDaCompetencia();

// The competence a new line starts with: the month before `hoje`, in its
// own year (December of the year before, in January).
QDate CompetenciaPadrao(const QDate &hoje);

// The CFOP's description and ICMS rate; empty and 0 for an unknown code.
struct CfopDoLivro
{
    QString descricao;
    Currency aliquota;
};
CfopDoLivro LerCfopDoLivro(Session &session, const QString &cfop);

// Writes the line (a new one inserted, an existing one updated by its key)
// and returns its key. Refused with a Portuguese message before anything
// is written: no competence month or year, a year outside 2000 to 2050, or
// an invoice number that is no number.
qlonglong GravarLinhaDoLivroDeSaida(Session &session, const LinhaDoLivroDeSaida &linha);

// Deletes the company's stored line; refused when there is none by that key.
void ExcluirLinhaDoLivroDeSaida(Session &session, qlonglong autocod, int cdemp);

} // namespace vx::nfe
