#pragma once

#include "core/util/VendrixForward.h"
#include "stock/purchasing/PedidoDeCompra.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace vx::stock {

// The stored purchase order `nrreq` of company `cdemp` as the 40-column text
// of the receipt printers, with the tags of their language (condensed,
// bold, rule, reset, cut): the company, the order's number and date, the
// supplier, two lines per item in the order they were keyed, the totals,
// the observations and who recorded it. Throws when the order does not
// exist.
QStringList TextoDoPedido40Colunas(Session &session, int nrreq, int cdemp);

// A mask of the printouts: each "*" takes the next character of the
// trimmed value, any other character is copied; the result ends where the
// value or the mask ends.
QString AplicarMascara(const QString &valor, const QString &mascara);

struct OpcoesDoPedidoImpresso
{
    bool cif = false;              // the freight radio button "CIF"
    bool codigoDoFabricante = false; // "Mostrar Código de Fabricante"
};

// The full-page purchase order (Letter, portrait) of the stored order
// `nrreq` of company `cdemp`, with the company `empLogo` (the billing
// company) in its header: its logo when "LOGONFE" names a picture file
// that loads or a web address ending in "png" or "jpg" that answers (the
// wide logo "LOCALLOGO" in place of the company's lines when
// "LOGOEXPANDIDASN" is "S"), "imagens/Vendrix.png" of the home for any
// other "LOGONFE", the company's lines alone when no picture loads (an
// address that does not answer included). A download that fails
// leaves its message in `aviso` and the printout goes on. Throws when the
// order does not exist.
std::unique_ptr<report::Report> RelatorioDoPedidoDeCompra(Session &session, int nrreq, int cdemp, int empLogo,
                                                          const OpcoesDoPedidoImpresso &opcoes,
                                                          QString *aviso = nullptr);
// The same of an order as it stands on the screen, recorded or not.
std::unique_ptr<report::Report> RelatorioDoPedidoDeCompra(Session &session, const PedidoDeCompra &pedido, int empLogo,
                                                          const OpcoesDoPedidoImpresso &opcoes,
                                                          QString *aviso = nullptr);

// "COTAÇÃO DE PREÇOS" (Letter, portrait) of the order on the screen, for
// the supplier to fill in: no prices, empty boxes for them.
std::unique_ptr<report::Report> RelatorioDaCotacao(Session &session, const PedidoDeCompra &pedido, int empresa,
                                                   const QString &fornecedor, const QString &condicao);

} // namespace vx::stock
