#pragma once

#include "core/entities/TT_EMP.h"
#include "core/entities/TT_NFS.h"
#include "core/util/Currency.h"

#include <QDateTime>
#include <QStringList>
#include <vector>

namespace vx {
class Session;
}

namespace vx::devices {

// What the text DANFCe prints of an issued NFC-e, read from its rows and
// from the document loaded back from its file.
struct DadosDoDANFCeTexto
{
    TT_NFS nota;
    TT_EMP empresa;
    // The logged-in company's rates for the approximate taxes.
    vx::Currency aliquotaInterna;
    vx::Currency impostoAproximado;
    QString nomeDoCliente;

    struct Item
    {
        int CDITEM = 0;
        QString DEITEM;
        vx::Currency QTDE;
        vx::Currency PRECO;  // the unit price as the line shows it
        vx::Currency TOTAL;  // price × quantity, rounded once
    };
    std::vector<Item> itens;

    struct Pagamento
    {
        int cdtpg = 0;
        QString DETPG;
        vx::Currency VALOR;
    };
    std::vector<Pagamento> pagamentos;
    int codigoDoDinheiro = 0;  // T_CONFIG.CODDIN

    // From the document: absent when none could be loaded.
    bool homologacao = false;
    bool contingencia = false;        // issued offline (emission type 9)
    QDateTime emissao;
    QDateTime autorizacao;            // the protocol's receipt time
    QString urlConsulta;              // urlChave, else the state's address, else the default
    QString qrCode;
    QString nomeDoSistema = QStringLiteral("Vendrix");
};

// The text DANFCe, tagged for the receipt printer's tag processor, 64
// columns. Every fixed text is plain ASCII, as the printers' code pages
// print it everywhere.
QStringList TextoDoDANFCe(const DadosDoDANFCeTexto &dados);

// The rows the text reads: items, payments, the customer's name; the rest
// (document, rates, addresses) is the caller's.
void CarregarLinhasDoDANFCe(Session &session, DadosDoDANFCeTexto &dados);

// The SHA-1 of the UTF-8 bytes of a text, as 40 lower-case hex digits.
QString CalcularDigest(const QString &Conteudo);

} // namespace vx::devices
