#pragma once

#include <QString>

namespace vx::boleto {

class Titulo;

// Small rules several bank classes share when they fill their records.

// The payer's CEP as the eight digits a record holds: a CEP typed with its
// hyphen ("29000-000") keeps all its digits instead of losing the last one
// to the field's width. More than eight digits is refused, naming the title.
QString cepDoRegistro(const QString &cep, const Titulo &t);

// A day count in a field of `largura` digits; a count that does not fit
// (100 days in a two-digit field) or a negative one is refused, naming
// the title and the field, instead of being cut.
QString diasDoCampo(qint64 dias, int largura, const QString &campo, const Titulo &t);

} // namespace vx::boleto
