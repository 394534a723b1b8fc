#pragma once

#include "core/procedures/Parameters.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace vx::procedures {

// The inputs of the sale's procedures in their declared types, for a caller
// that has them typed already (the counter, sale after sale): they go to the
// procedure by their place, with no name to look up and no text to read
// back. What is not set is not given (NULL). The procedure's own rules still
// apply as the value is taken: texts cut to their length, decimals rounded
// to their scale and refused beyond their precision.
//
// Each list is the procedure's signature in its order: kind, name (as the
// procedure names it, without "@"), size (characters of a text, precision of
// a decimal) and scale.
template <ParamKind>
struct InputOf;
template <>
struct InputOf<ParamKind::Int>
{
    using type = qint64;
};
template <>
struct InputOf<ParamKind::Text>
{
    using type = QString;
};
template <>
struct InputOf<ParamKind::Decimal>
{
    using type = Currency;
};
template <>
struct InputOf<ParamKind::DateTime>
{
    using type = QDateTime;
};

// StpGravaItem (MAXITSVEN is the procedure's limit, not a column).
#define VX_STPGRAVAITEM_INPUTS(X)                                                                                       \
    X(Int, nrven_iv, 0, 0) X(Int, cdemp_iv, 0, 0) X(Int, cditem_iv, 0, 0) X(Text, deitem_iv, 60, 0)                  \
    X(Text, marca_iv, 20, 0) X(Text, locEst_iv, 20, 0) X(Decimal, embitem_iv, 9, 2) X(Int, cdgru_iv, 0, 0)           \
    X(Decimal, comgru_iv, 9, 2) X(Decimal, precmin_iv, 9, 2) X(Decimal, precven_iv, 18, 6)                           \
    X(Decimal, precpra_iv, 18, 6) X(Decimal, qtdeSol_iv, 18, 3) X(Decimal, QtdeAte_iv, 18, 3)                        \
    X(Decimal, QtdeEnt_iv, 18, 3) X(Text, unditem_iv, 3, 0) X(Decimal, perdes_iv, 18, 10) X(Text, codcst_iv, 3, 0)   \
    X(DateTime, emisven_iv, 0, 0) X(Text, Status_iv, 1, 0) X(Int, cdven_iv, 0, 0) X(Decimal, pesobr_iv, 9, 4)        \
    X(Text, entregar, 1, 0) X(Text, entregue, 1, 0) X(Text, entimed_sn, 1, 0) X(Text, obs, 200, 0)                  \
    X(Decimal, compra_iv, 18, 4) X(Decimal, custo_iv, 9, 2) X(Int, empitem, 0, 0) X(Int, empven, 0, 0)               \
    X(Decimal, precopig, 9, 2) X(Decimal, qtdepend, 9, 2) X(Decimal, descicms_iv, 18, 2)                             \
    X(Decimal, descpis_iv, 18, 2) X(Decimal, desccofins_iv, 18, 2) X(Text, MP, 1, 0) X(Decimal, descipi_iv, 18, 2)   \
    X(Decimal, CustOp, 20, 2) X(Decimal, TribFed, 20, 2) X(Decimal, PisCOfins, 20, 2) X(Decimal, icms, 20, 2)        \
    X(Decimal, lr, 20, 2) X(Text, obs2, 200, 0) X(Text, NumSerie, 100, 0) X(Text, TemForm, 1, 0)                     \
    X(Int, MAXITSVEN, 0, 0) X(Decimal, custo_l, 20, 2) X(Decimal, IcmsNtf, 20, 2) X(Decimal, CredIcms, 9, 2)         \
    X(Int, nrlista, 0, 0) X(Int, emplista, 0, 0) X(Text, st, 1, 0) X(Text, tpCom, 1, 0) X(Decimal, comissao, 20, 2)  \
    X(Decimal, vDesc_iv, 9, 2)

// Stp_insitsrqv.
#define VX_STP_INSITSRQV_INPUTS(X)                                                                                      \
    X(Int, cdemp, 0, 0) X(Int, nrven_V, 0, 0) X(Int, cditem, 0, 0) X(Decimal, qtde, 18, 4) X(Text, status_v, 1, 0)   \
    X(Text, restringe_v, 1, 0) X(Int, empitem, 0, 0) X(Int, empven, 0, 0) X(Text, deitem_iv, 60, 0)

#define VX_INPUT_FIELD(kind, name, size, scale) std::optional<InputOf<ParamKind::kind>::type> name;
#define VX_INPUT_DECL(kind, name, size, scale) ParamDecl{#name, ParamKind::kind, size, scale},

// A sale item's inputs (StpGravaItem's).
struct SaleItemInputs
{
    VX_STPGRAVAITEM_INPUTS(VX_INPUT_FIELD)

    // The same inputs by name, for a caller that reads some of them back
    // as the named form gives them (a composite line's raw materials).
    Parameters named() const;
};

// A stock requisition line's inputs (Stp_insitsrqv's).
struct RequisitionInputs
{
    VX_STP_INSITSRQV_INPUTS(VX_INPUT_FIELD)

    // The same inputs by name, for a writer of one line at a time.
    Parameters named() const;
};

} // namespace vx::procedures
