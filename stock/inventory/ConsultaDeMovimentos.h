#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

// A stock document as the consultation by document lists it: one row per
// company, number, direction, kind and counterpart.
struct DocumentoDeEstoque
{
    qint64 cdemp = 0;
    QString data; // "dd/mm/yyyy"
    QVariant numdoc;
    QString especie, st, numof;
    QVariant clifor;
    QString tipo;    // "Tipo": the kind's label on its tab
    QString destino; // "Destino": the counterpart's name
};

struct FiltroDeDocumentos
{
    QString st; // "E" (Entradas) or "S" (Saídas)
    std::optional<QDate> inicio, fim;
    std::optional<qint64> empresa;
};

// The kind's label and the counterpart shown for it on its tab; any other
// kind leaves both empty.
struct RotuloDoDocumento
{
    QString tipo, destino;
};
RotuloDoDocumento RotuloDaEspecie(const QString &st, const QString &especie, const QString &decli,
                                  const QString &defor, const QString &desbdep);

// The documents of the tab, newest number first.
QList<DocumentoDeEstoque> DocumentosDeEstoque(Session &session, const FiltroDeDocumentos &filtro);

struct ItemDoDocumento
{
    qint64 cditem = 0, empitem = 1;
    QString deitem, mrcitem;
    Currency qtde, valor, saldoant;
};
// The items of one document of one company, each joined to its own product
// register (code and owner company).
QList<ItemDoDocumento> ItensDoDocumento(Session &session, const DocumentoDeEstoque &documento);

} // namespace vx::stock
