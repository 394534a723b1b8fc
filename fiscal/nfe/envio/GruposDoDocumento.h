#pragma once

#include "core/entities/TT_CLI.h"
#include "core/entities/TT_EMP.h"
#include "core/util/Currency.h"
#include "fiscal/nfe/codes/NFeCodes.h"

#include <QString>

#include <optional>

namespace vx::nfe {

class TDetCollectionItem;
class TEmit;
class TIde;

// Rules of the document groups that every invoice document shares, whoever
// fills it: the counter's document of a recorded row and the invoice
// screen's.
namespace GruposDoDocumento {

// The ICMS situation of the two digits after the origin ("00" … "90");
// cstVazio for a code the layout does not know.
TCSTIcms CstIcms(const QString &par);
// The ICMS of an item as the document carries it, from the code its
// product stores. Under the normal regime the code is the origin digit and
// the situation ("060"). A company of the Simples Nacional gives its
// products the CSOSN itself ("102"): such a code is carried as it is, with
// the national origin, since the three characters hold no room for another
// one; a code of origin and situation is turned into the CSOSN of the same
// meaning (situation 00 into 102, 40 into 400, any other into 500).
struct IcmsDoItem
{
    TOrigemMercadoria orig = TOrigemMercadoria::oeNacional;
    TCSTIcms CST = TCSTIcms::cstVazio;
    TCSOSNIcms CSOSN = TCSOSNIcms::csosnVazio;
};
IcmsDoItem Icms(const QString &codcst, bool simples);
// One of the Simples Nacional codes (101 … 900).
bool Csosn(const QString &codigo);
// What keeps the document from carrying the code under the company's
// regime, in Portuguese, for the product register and the checks before a
// sale; empty when it can be carried.
QString ProblemaDaSituacao(const QString &codcst, bool simples);
// A situation that charges the company's own ICMS (00, 10, 20, 70 under
// the normal regime) with no rate would go out as a taxed item worth 0:
// what to correct, in Portuguese; empty when the rate is there or none is due.
QString ProblemaDaAliquota(const QString &codcst, const Currency &aliquota, bool simples);

// The payment form (tPag) of a payment type, and the description that a
// form 99 ("Outros") carries as xPag. A PIX type is form 17; otherwise the
// fiscal modality decides (Dinheiro 01, Cheque 02, Cartão 03 or 04 by its
// kind, Boleto 15); a type of the modality "Outros", or of none, whose
// description is the name of a form of the table ("VALE REFEIÇÃO"; a name
// without its words in brackets, "CARTÃO DA LOJA") is that form, and any other of "Outros" is 99 with its description. A type of no
// modality and no such name has no form: the document counts it as cash.
struct FormaDoPagamento
{
    TpcnFormaPagamento tPag = TpcnFormaPagamento::fpOutro;
    QString xPag;
};
std::optional<FormaDoPagamento> FormaDoTipo(const QString &modalidade, const QString &tipoDoCartao, const QString &pix,
                             const QString &descricao);

// What the payment types register shows of the form a type gets in the
// NFC-e ("Na NFC-e: 17 - PIX - Dinâmico"), or why it gets none.
QString FormaNaNFCe(const QString &modalidade, const QString &tipoDoCartao, const QString &pix,
                    const QString &descricao);

// The IBS/CBS situation of its three-digit code; cstNenhum for another one.
TCSTIBSCBS CstIbsCbs(const QString &codigo);
// The government purchase of a customer that is a public body; nothing for
// a customer that is not one. Raises vx::Error "Órgão governamental
// inválido no cadastro do cliente" for a body outside the four names.
void CompraGovernamental(const TT_CLI &cliente, TIde &ide);
// The issuer from the company's register: tax ids (digits), names, phone,
// street, number, district, state and country; the complement and the city
// are the caller's.
void Emitente(const TT_EMP &empresa, TEmit &emitente);
// The issuer's regime code, in the order the rules are tried.
void RegimeDoEmitente(const TT_EMP &empresa, const TT_CLI &cliente, TEmit &emitente);
// The description and additional text of an item from its long texts: the
// first 120 characters of the additional text name it, the rest and the
// observations go to infAdProd, cut at the layout's 500 characters.
void TextosDoItem(const QString &infoAdic, const QString &infoAdic2, const QString &obs, TDetCollectionItem &det);
// The company works under the simplified regime (REGFISC "SN").
bool Simples(const TT_EMP &empresa);

} // namespace GruposDoDocumento
} // namespace vx::nfe
