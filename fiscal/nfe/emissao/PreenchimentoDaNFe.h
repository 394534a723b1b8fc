#pragma once

#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_FOR.h"
#include "core/entities/TT_FPGTO.h"
#include "core/entities/TT_NFS.h"
#include "core/util/Setting.h"
#include "core/util/VendrixForward.h"
#include "fiscal/nfe/codes/NFeCodes.h"

#include <QList>
#include <QString>
#include <functional>

namespace vx::nfe {

class DeclaracoesDaNota;
class RegrasDaNota;
class TNFe;

// The technical responsible of an installation whose company is not
// identified by a CNPJ (settings without built-in values).
struct ResponsavelTecnico
{
    QString CNPJ, xContato, email, fone;
};

// Those settings of the installation ("ResponsavelTecnico/CNPJ",
// "ResponsavelTecnico/Contato", "ResponsavelTecnico/Email",
// "ResponsavelTecnico/Fone"), and their values as stored.
const QList<Setting> &DeclaracoesDoResponsavelTecnico();
ResponsavelTecnico ResponsavelTecnicoDaInstalacao();

// What the invoice screen's controls hold when its document is filled.
struct TelaDoPreenchimento
{
    QString natOp;                 // the operation's description (lb_cfop)
    QString finalidade;            // the cbfinalidade text ("1-Normal" … "6-Débito")
    bool referenciarID = false;    // "Referenciar ID"
    QString nfRef;                 // the referenced key (edtNFRef)
    bool semDataDeSaida = false;   // "Marcar para Não Imprimir data de saída"
    QString cfopDigitado;          // the CFOP edit
    QString stcli, stie;           // the customer's name and registration as shown
    QString frete = QStringLiteral("CIF");
    QString observacoes;           // memObsNota, one observation a line
    QString xCampo, xTexto;        // the note for the taxpayer and the authority
    bool fornecedorDoSimples = false;
    int ibgeemplog = 0;            // the logged company's city code
    QString cidEmit;               // and its name
    int codpaisemit = 1058;
    QString paisemit = QStringLiteral("BRASIL");
    TVIVoTipoAmbiente ambiente = TVIVoTipoAmbiente::taHomologacao;
    TVIVoTipoImpressao tipoDANFE = TVIVoTipoImpressao::tiRetrato;
    ResponsavelTecnico responsavel;
    // "Problemas com o Telefone do Cliente!!!": shown, the filling goes on.
    std::function<void(const QString &)> aviso;
};

// What the document is filled from besides the screen's rules.
struct DadosDoPreenchimento
{
    TT_NFS nota;               // the stored row (key, number, discounts' percentages)
    TT_CONFIG config;
    TT_FPGTO forma;            // the payment condition
    TT_FOR transportadora;     // the carrier, when the invoice has one
    TelaDoPreenchimento tela;
};

// PreencherNFe: the invoice the screen holds (its header, items, customer,
// delivery address, order, CFOP and declarations) as one NF-e of model 55,
// layout 4.00, in `nfe` (an empty document). Reads the receivable titles,
// the products' suppliers and the CSTs; writes nothing. The shares of the
// discount, freight, insurance and other expenses go over the items written
// (a cancelled row gives no item), the last one taking what the cents left,
// and every total is the sum of its items, as the authority recomputes it.
// Raises vx::Error "Erro: Cliente … está com CNPJ/CPF em branco. A
// identificação é obrigatória antes do endereço.", "Órgão governamental
// inválido no cadastro do cliente" and, for a recipient abroad whose country
// the screen could not name, "O país do cliente estrangeiro … não está na
// tabela de países: corrija o campo País do cadastro do cliente.".
// The recipient's telephone as the document carries it: digits only, with
// the register's area code before a number of 8 or 9 digits that lacks one
// (a leading trunk 0 of the area code dropped); a number that already
// carries its area code, or an area code that is not two digits, is left as
// it is.
QString FoneComDDD(const QString &ddd, const QString &fone);

// The street and number of the delivery place. The register keeps the
// number of the customer's address apart (NUMCLI): a delivery on the
// customer's own street takes it, and a delivery street typed with that
// number at its end ("AVENIDA BRASIL 200", "RUA B, 200") is split at it, so
// the number is not lost in the street. Any other street has none ("S/N").
struct LogradouroDaEntrega
{
    QString xLgr, nro;
};
LogradouroDaEntrega LogradouroENumeroDaEntrega(const QString &rua, const QString &ruaDoCliente,
                                               const QString &numeroDoCliente);

// The country of a recipient as the document names it: its code in the
// central bank's table and its name there, from the register's "País" (a
// name in any spelling, "Estados Unidos" or "ESTADOS UNIDOS", an ISO code,
// "US" or "USA", or the central bank's code itself). Brazil (1058) for an
// empty one; code 0 for a name the table does not hold.
struct PaisDoDestinatario
{
    int codigo = 1058;
    QString nome = QStringLiteral("BRASIL");
};
PaisDoDestinatario PaisDoCliente(const QString &pais);

void PreencherNFe(Session &consulta, RegrasDaNota &regras, const DeclaracoesDaNota &declaracoes,
                  const DadosDoPreenchimento &dados, TNFe &nfe);

} // namespace vx::nfe
