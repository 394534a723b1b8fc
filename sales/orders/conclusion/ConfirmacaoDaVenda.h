#pragma once

#include "sales/orders/recording/PedidoParaGravar.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vx {
class IConsultaCep;
class Session;
}

namespace vx::sales::pedidos {

// The seller the confirmation looks up by his code: his name, extension,
// e-mail and commission kind, and whether he is active.
struct VendedorDaConfirmacao
{
    int cdven = 0;
    QString deven, ramal, email, tpcomven;
    bool ativo = false;
};
// None when no seller has that code.
std::optional<VendedorDaConfirmacao> LerVendedorDaConfirmacao(Session &session, int cdven);

// The password typed is the one stored for the seller, who must not be
// marked inactive; false for no such seller.
bool SenhaDoVendedorConfere(Session &session, int cdven, const QString &digitada);

// The referrers offered by the confirmation: a blank entry, then each row
// of t_cadindic as its code in three digits, " - " and its name.
QStringList IndicadoresDaConfirmacao(Session &session);
// The referrer's code of such an entry; 0 for the blank one.
int CodigoDoIndicador(const QString &entrada);

// Whether the quote's destination is an e-mail the customer's register may
// take: not empty, not "Impressora padrão", with an "@".
bool DestinoEhEmail(const QString &destino);
// The customer's e-mail and buyer ("Comprador") as the confirmation typed
// them, with the change stamps; the buyer may be empty. The customer is
// found by his code, his key, whatever company an order names for him.
void AtualizarEmailDoCliente(Session &session, int cdcli, const QString &email);
void AtualizarCompradorDoCliente(Session &session, int cdcli, const QString &comprador);

// The delivery address found for a postal code: the postal-code service
// (which registers the city it names), else the postal-code table, else the
// first customer registered with it, which is then recorded in the table.
// None when none of them knows it. The consumer customer's "69000000" is
// nobody's address: the fields are emptied instead.
struct CepDaEntrega
{
    bool limpar = false; // the consumer's placeholder code: every field emptied
    QString endereco, bairro, cidade, uf;
};
std::optional<CepDaEntrega> BuscarCepDaEntrega(Session &session, IConsultaCep *servico, const QString &cep,
                                               bool consumidor);

// The postal code of a confirmed delivery into the postal-code table (kept
// when it is there already), its reference point as the complement.
void RegistrarCepDaEntrega(Session &session, const EnderecoDoPedido &endereco);

// What the confirmation keeps of each field of the delivery address: its
// boxes take no more, so the address recorded is the one the dialog shows.
struct LargurasDoEnderecoDeEntrega
{
    static constexpr int ENDE = 60, COMPLEM = 60, BAIR = 60, CEP = 9, CIDA = 30, UF = 2, PREF = 60;
};

// An address handed to the order from elsewhere (a piece's installation
// address): what the delivery address keeps of it, and why it is not the
// whole address; `aviso` is empty when every field fits.
struct EnderecoEntregue
{
    EnderecoDoPedido endereco;
    QString aviso;
};
EnderecoEntregue EnderecoParaAEntrega(const EnderecoDoPedido &endereco);

} // namespace vx::sales::pedidos
