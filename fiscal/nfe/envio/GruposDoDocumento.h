#pragma once

#include "core/entities/TT_CLI.h"
#include "core/entities/TT_EMP.h"
#include "fiscal/nfe/codes/NFeCodes.h"

#include <QString>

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
// observations go to infAdProd.
void TextosDoItem(const QString &infoAdic, const QString &infoAdic2, const QString &obs, TDetCollectionItem &det);
// The company works under the simplified regime (REGFISC "SN").
bool Simples(const TT_EMP &empresa);

} // namespace GruposDoDocumento
} // namespace vx::nfe
