#pragma once

#include "core/report/ReportForward.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>

#include <memory>
#include <optional>

namespace vx::finance {

// "Consulta de Movimentação de Caixa": the register takings of one opening
// day by kind of payment, told apart by the payment type's name (case
// and accent folded): "DINHEIRO", "PIX", "DEB", "CRED" (in one instalment or more),
// "BANC", and the rest. A name is counted under the first kind it names, so
// the day's total is what the registers took.
struct DiaDoCaixa
{
    QDate data;
    Currency dinheiro, pix, debito, creditoAVista, creditoParcelado, prazo, outros;
    Currency total() const { return dinheiro + pix + debito + creditoAVista + creditoParcelado + prazo + outros; }
};

struct FiltroDaMovimentacao
{
    QDate de, ate;
    std::optional<int> cdemp;
    std::optional<int> codabe;
};

// By opening day.
QList<DiaDoCaixa> MovimentacaoDoCaixa(Session &session, const FiltroDaMovimentacao &filtro);

// "Relatório de Movimentação de Caixa" (landscape): `empresa` and `caixa`
// are the filter texts as the screen shows them; `logo` the company's logo
// file, shown in the header when named (a file that cannot be read as a
// picture is refused with a message naming it); `emissao` the moment it is
// issued. Every second day is shaded light grey.
std::unique_ptr<report::Report> RelatorioDaMovimentacao(const QList<DiaDoCaixa> &dias, const FiltroDaMovimentacao &filtro,
                                                        const QString &empresa, const QString &caixa,
                                                        const QString &logo, const QDateTime &emissao);

} // namespace vx::finance
