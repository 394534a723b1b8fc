#pragma once

#include "core/util/Currency.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vx::nfse {

// What the company's register says about the invoice's taxes, and the
// default ISS rate of the main form for a company without its own.
struct DadosFiscaisDaEmpresa
{
    Currency aliqIss;       // T_EMP.ALIQISS, percent
    Currency pisCofins;     // T_EMP.PISCOFINS: PIS and COFINS together, percent
    QString regFisc;        // T_EMP.REGFISC: "SN", "LR" or another regime
    Currency aliqIssPadrao; // the main form's default ISS rate, percent
};

// The rates of a service invoice by the company's regime: real profit
// splits its combined rate 1.65 + the rest, the other regimes 0.65 + the
// rest up to a combined 3.65, and the Simples Nacional computes neither.
class AliquotasDaNotaDeServico
{
public:
    explicit AliquotasDaNotaDeServico(DadosFiscaisDaEmpresa empresa) : m_empresa(std::move(empresa)) {}

    Currency AliquotaISSEmpresa() const;
    bool CalculaPisCofins() const;
    Currency AliquotaPIS() const;
    Currency AliquotaCOFINS() const;
    const DadosFiscaisDaEmpresa &empresa() const { return m_empresa; }

private:
    DadosFiscaisDaEmpresa m_empresa;
};

// Whether the taker withholds the ISS: the loaded customer's flag decides,
// else the flag the invoice already carries, else the flag of the customer
// typed in the customer field.
bool RetemISS(const std::optional<QString> &retIssDoCliente, const QString &retIssDaNota, bool retissSN);

// One line of a service invoice: the stored fields, then those the row
// calculation derives (never typed).
struct ItemDaNotaDeServico
{
    int seq = 0;
    int cdemp = 0;
    int cditem = 0;
    int empitem = 0;
    int regitsven = 0;
    QString deitem, und, codcst, codserv, cest, imedSN, obs, infoAdic, infoAdic2, cfop;
    Currency qtde, preco, custo, aliqIpi, aliqIss, descInc, descCon, dedPerm, outDesc, retFed, outRet;

    Currency totpro, perdesc, bcPisCofins, vlrLiq, baseCalculo, vlrIss, pis, cof, ir, csll, inss, issRet;
};

// The derived fields of a row: gross, discount percent, net, ISS base
// (never below 0, deductions taken off), ISS, PIS and COFINS in cents,
// halves away from zero; a row rate of 0 takes the company's.
void CalcularItem(ItemDaNotaDeServico &item, const AliquotasDaNotaDeServico &aliquotas, bool retemIss);

// A row without quantity or price is removed once posted.
bool ItemSemValor(const ItemDaNotaDeServico &item);

// The header of a service invoice (T_NFSV) as the screen edits it.
struct CabecalhoDaNotaDeServico
{
    int cdemp = 0;
    int numnf = 0;
    int cdcli = 0;
    int cdfpg = 0;
    int natOp = 0;
    int regTrib = 0;
    int opSimp = 0;
    int incCult = 0;
    int tiponfe = 0;
    int finalidadenfe = 0;
    QString serie, hrsai, numOS, obsnota, obsnota2, modelo, marca, especie, retIss;
    QDateTime emis, dtsai;
    Currency vlServ, descCond, descInc, retFed, outRet, issRet, vlnf, deducoes, outDesc, base, aliqNfs, vlrIss, pis,
        cof, ir, inss, csll, pDescCon, pDescInc, pOutDesc;
    Currency catotalNota;
};

// The header totals from the rows, each rounded by RoundTo5 to hundredths;
// every total but the services' is 0 when it would not be above 0. The rows
// are calculated first. The other discounts enter no total.
void AtualizarTotaisNFSe(CabecalhoDaNotaDeServico &cab, std::vector<ItemDaNotaDeServico> &itens,
                         const AliquotasDaNotaDeServico &aliquotas, bool retemIss);

// The invoice total as the header shows it between recalculations.
Currency TotalDaNotaSemArredondar(const CabecalhoDaNotaDeServico &cab);

// A percentage of an amount in cents, halves away from zero, computed
// exactly (no intermediate rounding of the product).
Currency PercentualEmCentavos(Currency base, Currency taxa);

} // namespace vx::nfse
