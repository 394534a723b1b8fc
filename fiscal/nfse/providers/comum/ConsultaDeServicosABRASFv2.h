#pragma once

#include "fiscal/nfse/core/RespostasNFSe.h"

#include <QString>

#include <functional>

namespace vx::nfse {

// The parts of the ABRASF 2.0x queries of services provided and taken.

// The note's number and the period (issue or competence dates) of the
// query. One date alone, or neither a period nor a number, stops with
// X115/X116: the city would answer a period the user never gave. False then.
bool PeriodoDaConsultaABRASFv2(TNFSeConsultaNFSeResponse &r, QString &saida);
// A party of the query ("Tomador", "Intermediario", ...): its CPF or CNPJ and,
// when given, its municipal registration; empty without a tax id.
QString ParteDaConsultaABRASFv2(const QString &grupo, const QString &cnpj, const QString &im);
// The content of a query of services provided: "<Prestador>" with what
// `prestador` gives (asked after the period passed; empty when it recorded
// its own error), the number or the period, the taker and the intermediary
// when given. False, with the error recorded, when any of them fails.
bool ConteudoDaConsultaDePrestadosABRASFv2(TNFSeConsultaNFSeResponse &r, const std::function<QString()> &prestador,
                                           QString &saida);

} // namespace vx::nfse
