#pragma once

#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/entities/TT_VENDAS.h"
#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QString>

#include <optional>
#include <vector>

namespace vx::sales {

// The sale of that number and company; none when there is no such sale.
std::optional<TT_VENDAS> VendaDaEmpresa(Session &s, qint64 nrven, int cdemp);

// The terminal's own NFC-e numbering, from lines 9 and 10 of "cfl.sys".
struct NumeracaoDoTerminal
{
    QString ultimoNumero;  // line 9, trimmed
    QString serie;         // line 10, trimmed (empty: the company's)

    // Reads the file; a missing file or one of fewer than 10 lines raises
    // vx::Error before anything is written.
    static NumeracaoDoTerminal Ler();
};

// The invoice rows of a sale saved at the counter in fiscal mode: the
// header in t_nfs and one row per sold item in t_itnfs, numbered from a
// counter of the company, model and series, in one transaction. The rules
// that decide the values are public for the tests.
class TNotaDoCupom
{
public:
    TNotaDoCupom(Session &session, const TT_EMP &empresaAtual, const TT_USERS &usuario, const TT_CONFIG &config,
                 const Clock &relogio, QString nomeDoComputador);

    // The invoice of the sale: written now, or the one written before for
    // it (pressed again after a failed send goes on with the same number and
    // rows). Returns its AUTOCOD and fills the sale's NRNFVEN_V, EMISNF_V and
    // TPVEN_V as written. A failure rolls everything back and raises.
    int GerarNotaDoCupom(TT_VENDAS &venda, const NumeracaoDoTerminal &terminal);

    // The series the sale's invoice takes: the terminal's when it keeps a
    // numbering of its own (line 9 set and a series other than the company's).
    static QString SerieDoTerminal(const TT_EMP &empresa, const NumeracaoDoTerminal &terminal, bool *propria = nullptr);

    // The CST of a sale item as the NFC-e carries it.
    static QString MapearCst(const QString &cst, bool industria, const QString &cfop);

    // The items' shares of the header discount: the truncated share of each
    // item but the last, which takes what is left, so the shares add up to
    // the discount exactly. `totais` are price × quantity of each item.
    static std::vector<vx::Currency> DescontosDosItens(vx::Currency desconto, vx::Currency produtos,
                                                       const std::vector<vx::Currency> &totais);

private:
    int notaExistente(const TT_VENDAS &venda);

    Session &m_session;
    TT_EMP m_empresa;
    TT_USERS m_usuario;
    TT_CONFIG m_config;
    const Clock &m_relogio;
    QString m_computador;
};

} // namespace vx::sales
