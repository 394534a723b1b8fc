#include "core/procedures/SalePlan.h"

#include "core/db/Session.h"
#include "core/db/VariantInPlace.h"
#include "core/procedures/ProcedureSupport.h"
#include "core/procedures/RequisitionStock.h"
#include "core/procedures/SaleInputs.h"
#include "core/procedures/SaleReceivables.h"
#include "core/procedures/SaleRows.h"
#include "core/orm/TableDef.h"

#include <array>
#include <optional>

namespace vx::procedures {

QString nothingOfTheSaleWritten()
{
    return QStringLiteral("nada foi gravado.");
}

QString saleRefusal(const QString &reason)
{
    const QString nothing = nothingOfTheSaleWritten();
    if (reason.endsWith(u'.'))
        return reason + u' ' + nothing.front().toUpper() + nothing.mid(1);
    return reason + QStringLiteral(": ") + nothing;
}

namespace {

constexpr ParamDecl CabVenda[] = {
    pInt("cdemp_v"), pInt("cdcli_v"), pInt("cdfpg_v"), pText("restringe_v", 1), pInt("cdven_v"),
    pText("nrpedcli_v", 30), pDate("przent_v"), pText("tpent", 1), pInt("cdmid"), pDec("totpro_V", 20, 2),
    pText("obsven_v", 200), pDec("pdesc_v", 18, 10), pDec("vdesc_v", 20, 2), pDec("totven_v", 20, 2),
    pText("status_v", 1), pDate("dtStat_v"), pText("codusu_v", 10), pDec("pesovol_v", 20, 2), pDec("comcli_v", 20, 2),
    pDec("comven_v", 20, 2), pInt("cdtpg_v"), pText("UsuAutDesc", 10), pInt("codtab"), pText("hostname", 20),
    pText("ip", 15), pInt("empcli"), pText("cdtrsp_v", 6), pText("cdobra", 6), pDec("descicms_v", 18, 2),
    pDec("descpis_v", 18, 2), pDec("desccofins_v", 18, 2), pDec("descipi_v", 18, 2), pDec("pdescicms_v", 18, 2),
    pDec("pdescpis_v", 18, 2), pDec("pdesccofins_v", 18, 2), pDec("pdescipi_v", 18, 2), pText("zona", 20),
    pText("FreteTransp", 3), pText("TipoTransporte", 15), pText("LocalEntregaTransp", 60), pInt("codconsig"),
    pText("FreteConsig", 3), pText("TipoTransporteConsig", 15), pText("LocalEntregaConsig", 60), pInt("nrven_v"),
};

constexpr ParamDecl GravaItem[] = {VX_STPGRAVAITEM_INPUTS(VX_INPUT_DECL)};

constexpr ParamDecl InsItsRqv[] = {VX_STP_INSITSRQV_INPUTS(VX_INPUT_DECL)};

template <typename Inputs>
qsizetype countGiven(const Inputs &in)
{
    qsizetype n = 0;
#define VX_COUNT(kind, name, size, scale) n += in.name.has_value();
    if constexpr (std::is_same_v<Inputs, SaleItemInputs>) {
        VX_STPGRAVAITEM_INPUTS(VX_COUNT)
    } else {
        VX_STP_INSITSRQV_INPUTS(VX_COUNT)
    }
#undef VX_COUNT
    return n;
}

// The typed inputs given by their place in the signature; a text is moved.
Arguments argumentsOf(SaleItemInputs &&in)
{
    Arguments a("StpGravaItem", GravaItem, countGiven(in));
    qsizetype k = 0;
#define VX_GIVE(kind, name, size, scale)                                                                                \
    if (in.name)                                                                                                        \
        a.give(k, std::move(*in.name));                                                                                 \
    ++k;
    VX_STPGRAVAITEM_INPUTS(VX_GIVE)
    return a;
}

Arguments argumentsOf(RequisitionInputs &&in)
{
    Arguments a("Stp_insitsrqv", InsItsRqv, countGiven(in));
    qsizetype k = 0;
    VX_STP_INSITSRQV_INPUTS(VX_GIVE)
#undef VX_GIVE
    return a;
}

// The decimals an item's row keeps of its quantity.
int quantityDecimals()
{
    for (const ParamDecl &d : GravaItem)
        if (qstricmp(d.name, "qtdeSol_iv") == 0)
            return d.scale;
    return Currency::Decimals;
}

const QString SaleCounter = QStringLiteral("T_VENDAS.NRVEN_V");
const QString SaleSeed = QStringLiteral("SELECT MAX(NRVEN_V) FROM T_VENDAS");

// The requisition lines' columns as the rows are written; the table belongs
// to the schema alone, so their types are given here.
struct RequisitionColumn
{
    const char *name;
    orm::SqlKind kind;
};
constexpr RequisitionColumn Requisition[] = {
    {"CDEMP", orm::SqlKind::Integer},  {"NRVEN_V", orm::SqlKind::Integer}, {"CDITEM", orm::SqlKind::Integer},
    {"EMPITEM", orm::SqlKind::Integer}, {"EMPVEN", orm::SqlKind::Integer},  {"QTDE", orm::SqlKind::Numeric},
    {"STATUS_V", orm::SqlKind::Char},  {"RESTRINGE_V", orm::SqlKind::Char},
};

QStringList requisitionColumns()
{
    QStringList names;
    for (const RequisitionColumn &c : Requisition)
        names << QString::fromLatin1(c.name);
    return names;
}

QList<orm::SqlKind> requisitionKinds()
{
    QList<orm::SqlKind> kinds;
    for (const RequisitionColumn &c : Requisition)
        kinds << c.kind;
    return kinds;
}

// An item as the movements of later lines see it: its key columns and its
// note and cost as the table keeps them.
struct PlannedItem
{
    int order = 0;
    Arguments args;
    SalePlan::RowValues rowValues;
    QVariant nrven, empven, cditem, cdemp, empitem;
    QVariant obs, custo;
};

// The columns of a table that a procedure's inputs go to: all of the
// procedure's but one, in its order. Made once for each.
struct InputColumns
{
    QStringList names;
    QList<qsizetype> taken;  // the input of each name
    QList<bool> nullLeftOut; // by sql::leftOutWhenNull
    qsizetype numberAt = -1; // the place of the sale number's column

    InputColumns(std::span<const ParamDecl> signature, const QString &table, const char *skipped,
                 const char *number = nullptr)
    {
        for (qsizetype k = 0; k < qsizetype(signature.size()); ++k) {
            const char *name = signature[std::size_t(k)].name;
            if (qstricmp(name, skipped) == 0)
                continue;
            if (number && qstricmp(name, number) == 0)
                numberAt = names.size();
            names << QString::fromLatin1(name);
            taken << k;
            nullLeftOut << sql::leftOutWhenNull(table, names.last());
        }
    }
    // An item's (MAXITSVEN is the procedure's limit, not a column).
    static const InputColumns &ofItems()
    {
        static const InputColumns made(GravaItem, QStringLiteral("T_ITSVEN"), "MAXITSVEN", "nrven_iv");
        return made;
    }
    // A new sale's header (its number is taken when written).
    static const InputColumns &ofHeader()
    {
        static const InputColumns made(CabVenda, QStringLiteral("T_VENDAS"), "nrven_v");
        return made;
    }
};

// The items and lines a sale is planned with room for before its lists
// grow: a counter sale has a few dozen at most.
constexpr qsizetype PlannedRoom = 32;

struct PlannedLine
{
    int order = 0;
    RequisitionLine line;
};

// The inputs of an item that the movements of later lines read, as
// T_ITSVEN keeps them; their places and columns are found once.
enum ItemFact { ItemSale, ItemSaleCompany, ItemProduct, ItemCompany, ItemOwner, ItemNote, ItemCost, ItemFacts };

QVariant itemColumn(const Arguments &a, ItemFact fact)
{
    struct Column
    {
        qsizetype at = -1;
        std::optional<sql::ColumnFit> fit;
    };
    static const std::array<Column, ItemFacts> columns = [] {
        const char *const names[ItemFacts] = {"nrven_iv", "empven", "cditem_iv", "cdemp_iv", "empitem", "obs", "custo_iv"};
        std::array<Column, ItemFacts> c;
        for (int f = 0; f < ItemFacts; ++f) {
            for (std::size_t i = 0; i < std::size(GravaItem); ++i)
                if (qstricmp(GravaItem[i].name, names[f]) == 0)
                    c[std::size_t(f)].at = qsizetype(i);
            c[std::size_t(f)].fit.emplace(QStringLiteral("T_ITSVEN"), QString::fromLatin1(names[f]));
        }
        return c;
    }();
    const Column &c = columns[std::size_t(fact)];
    return (*c.fit)(a.at(c.at));
}

Q_ALWAYS_INLINE bool sameKey(const QVariant &column, qint64 value)
{
    // Keys are fitted to 64-bit integers: read without conversion (every
    // line compares them with every item before it); a NULL of the type
    // holds 0.
    if (vx::db::typeIdOf(column) == QMetaType::LongLong) {
        const qlonglong key = *static_cast<const qlonglong *>(column.constData());
        if (key != 0)
            return key == value;
    }
    return column.isValid() && !vx::db::isNullOf(column) && column.toLongLong() == value;
}

// The greatest of some notes, compared as the database compares the column
// (its collation decides between two different texts).
QVariant greatestText(QStringList texts)
{
    texts.removeDuplicates();
    if (texts.isEmpty())
        return {};
    if (texts.size() == 1)
        return texts.first();
    QStringList marks;
    QVariantList values;
    for (const QString &t : std::as_const(texts)) {
        marks << QStringLiteral("(CAST(? AS TEXT))");
        values << t;
    }
    return sql::expr(QStringLiteral("(SELECT MAX(column1) FROM (VALUES %1) AS o)").arg(marks.join(QStringLiteral(", "))),
                     values);
}

// Every decimal input of a row within what both engines keep exactly;
// `where()` names the row in the refusal ("O item 3"). The names are made
// only for a refusal: a sale checks some hundred amounts.
template<typename Where>
void refuseInexactAmounts(const Arguments &a, const Where &where)
{
    const std::span<const ParamDecl> signature = a.signature();
    for (qsizetype k = 0; k < qsizetype(signature.size()); ++k) {
        const ParamDecl &decl = signature[std::size_t(k)];
        // A call gives a dozen of its procedure's inputs: the others are
        // NULL, and no amount.
        if (decl.kind != ParamKind::Decimal || !a.given(k))
            continue;
        const QVariant &v = a.at(k);
        if (vx::db::typeIdOf(v) != qMetaTypeId<Currency>())
            continue;
        const Currency &amount = *static_cast<const Currency *>(v.constData());
        if (!sql::isExactAmount(amount))
            sql::refuseInexactAmount(amount,
                                     QStringLiteral("%1: o valor de %2").arg(where(), QString::fromLatin1(decl.name)));
    }
}

// A quantity sold: more than zero (a return is an exchange of its own), and
// no more decimals than the item's row keeps, so that the row and the
// stock it moves hold the same quantity. `given` is the input as it came,
// `kept` as the row takes it; `line()` names the row in a refusal.
template<typename Line>
void refuseQuantity(const QVariant &given, const Currency &kept, const Line &line)
{
    if (kept <= Currency())
        throw Error(saleRefusal(QStringLiteral("%1 tem a quantidade %2: a quantidade vendida deve ser maior que zero "
                                               "(uma devolução é lançada pela troca).")
                                    .arg(line(), kept.toString(3))));
    // Read as the parameter reads it: "2,000" is two, and zeros after the
    // last digit are no decimals.
    std::optional<Currency> exact;
    try {
        exact = amountOfInput(given);
    } catch (const Error &) {
    }
    if (!exact || *exact != kept)
        throw Error(saleRefusal(QStringLiteral("%1 tem a quantidade %2, com mais casas decimais do que o estoque do item "
                                               "guarda (%3)")
                                    .arg(line(), exact ? exact->toString(Currency::Decimals) : given.toString())
                                    .arg(quantityDecimals())));
}

// Whether two column names agree without case, as QString::compare finds:
// the plain ASCII names of the tables are compared here letter by letter,
// without a call for each of the dozens a name is looked up among.
bool sameColumn(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    const QChar *x = a.constData(), *y = b.constData();
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t p = x[i].unicode(), q = y[i].unicode();
        if (p == q)
            continue;
        if (p > 127 || q > 127)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        const char16_t lower = char16_t(p | 0x20);
        if (lower < u'a' || lower > u'z' || lower != char16_t(q | 0x20))
            return false;
    }
    return true;
}

} // namespace

struct SalePlan::Data
{
    const Clock *clock;
    std::optional<Arguments> header;
    QList<PlannedItem> items;
    QList<PlannedLine> lines;
    std::optional<Parameters> receivables;
    QList<QPair<MoreRows, MoreRowsWritten>> more;
    int order = 0;
    bool written = false;
    bool itemsCarrySaleRow = false;
    SalePlan::RowValues saleRow; // the sale row's own values
    QString rowCounterColumn, rowCounterName; // saleRowCounter()

    qint64 company() const { return header->toInt("cdemp_v"); }

    // The facts of the new sale's header as the table keeps them, for the
    // movements and the receivables.
    SaleHeaderFacts headerFacts(const QDateTime &now) const
    {
        const Arguments &h = *header;
        const QString t = QStringLiteral("T_VENDAS");
        return {sql::fit(t, QStringLiteral("codusu_v"), h["codusu_v"]), QVariant(now),
                sql::fit(t, QStringLiteral("cdcli_v"), h["cdcli_v"]), sql::fit(t, QStringLiteral("empcli"), h["empcli"])};
    }
    SaleFacts saleFacts(const QDateTime &now) const
    {
        const Arguments &h = *header;
        const QString t = QStringLiteral("T_VENDAS");
        SaleFacts f;
        f.found = true;
        f.total = sql::money(sql::fit(t, QStringLiteral("totven_v"), h["totven_v"]));
        // The delivery fee the row is written with (its last values), paid
        // with the total.
        for (const auto &[name, value] : saleRow)
            if (name.compare(u"VLR_ACRESC", Qt::CaseInsensitive) == 0)
                f.fee = sql::money(sql::fit(t, QStringLiteral("vlr_acresc"), value));
        f.emission = now;
        f.orderNumber = sql::fit(t, QStringLiteral("nrpedcli_v"), h["nrpedcli_v"]).toString();
        f.user = sql::fit(t, QStringLiteral("codusu_v"), h["codusu_v"]);
        return f;
    }

    // The note and cost of the sale's items of the line's product as the line
    // finds them: the rows already in the table, then the plan's items added
    // before it.
    SaleItemFacts itemFacts(const PlannedLine &pl, const std::optional<SaleItemFacts> &stored) const
    {
        const RequisitionLine &l = pl.line;
        QStringList notes;
        std::optional<Currency> cost;
        auto takeCost = [&cost](const QVariant &v) {
            if (!v.isValid() || vx::db::isNullOf(v))
                return;
            const Currency c = sql::money(v);
            if (!cost || c > *cost)
                cost = c;
        };
        if (stored) {
            if (stored->obs.isValid() && !vx::db::isNullOf(stored->obs))
                notes << stored->obs.toString();
            takeCost(stored->valor);
        }
        if (l.empitem.isValid() && !vx::db::isNullOf(l.empitem)) {
            for (const PlannedItem &i : items) {
                if (i.order > pl.order)
                    break;
                // The product first: it tells most items apart.
                if (!sameKey(i.cditem, l.cditem))
                    continue;
                const bool sameSale = header ? sameKey(i.empven, l.empven)
                                             : sameKey(i.nrven, l.nrven) && sameKey(i.empven, l.empven);
                if (!sameSale || !sameKey(i.cdemp, l.cdemp) || !sameKey(i.empitem, l.empitem.toLongLong()))
                    continue;
                if (i.obs.isValid() && !vx::db::isNullOf(i.obs))
                    notes << i.obs.toString();
                takeCost(i.custo);
            }
        }
        return {greatestText(notes), cost ? sql::amountOrNull(QVariant::fromValue(*cost)) : sql::moneyOrNull(QVariant())};
    }
};

SalePlan::SalePlan(const Clock &clock) : d(std::make_unique<Data>())
{
    d->clock = &clock;
}

SalePlan::~SalePlan() = default;

SalePlan &SalePlan::header(const Parameters &in)
{
    if (d->header)
        throw Error(QStringLiteral("O plano já tem o cabeçalho de uma venda."));
    if (!d->items.isEmpty() || !d->lines.isEmpty() || d->receivables)
        throw Error(QStringLiteral("O cabeçalho da venda deve vir antes dos seus itens."));
    d->header.emplace("stpCabVenda", CabVenda, in);
    refuseInexactAmounts(*d->header, [] { return QStringLiteral("A venda"); });
    return *this;
}

void SalePlan::refuseOtherRowColumns(const RowValues &rowValues) const
{
    if (!d->items.isEmpty()) {
        const RowValues &first = d->items.first().rowValues;
        bool same = first.size() == rowValues.size();
        for (qsizetype k = 0; same && k < first.size(); ++k)
            same = first.at(k).first.compare(rowValues.at(k).first, Qt::CaseInsensitive) == 0;
        if (!same)
            throw Error(QStringLiteral("Os itens de uma venda devem trazer as mesmas colunas a gravar."));
    }
}

int SalePlan::item(const Parameters &in, const RowValues &rowValues)
{
    refuseOtherRowColumns(rowValues);
    return addItem(Arguments("StpGravaItem", GravaItem, in), in.value("qtdeSol_iv"), rowValues);
}

int SalePlan::item(SaleItemInputs in, const RowValues &rowValues)
{
    refuseOtherRowColumns(rowValues);
    const QVariant quantity = in.qtdeSol_iv ? QVariant::fromValue(*in.qtdeSol_iv) : QVariant();
    return addItem(argumentsOf(std::move(in)), quantity, rowValues);
}

int SalePlan::addItem(Arguments &&args, const QVariant &givenQuantity, const RowValues &rowValues)
{
    PlannedItem i{++d->order, std::move(args), rowValues, {}, {}, {}, {}, {}, {}, {}};
    const auto line = [this, &i] {
        return QStringLiteral("O item %1 (%2)").arg(d->items.size() + 1).arg(i.args.toText("deitem_iv").trimmed());
    };
    refuseInexactAmounts(i.args, line);
    // A new sale's own lines; the raw materials of a composite line take
    // what its formula gives.
    static const qsizetype rawMaterialAt = Arguments::indexIn(GravaItem, "MP");
    static const qsizetype quantityAt = Arguments::indexIn(GravaItem, "qtdeSol_iv");
    if (d->header && i.args.toTextAt(rawMaterialAt).trimmed().compare(u"S", Qt::CaseInsensitive) != 0)
        refuseQuantity(givenQuantity, i.args.toCurrencyAt(quantityAt), line);
    // A price below zero would take money off the sale (a return is an
    // exchange of its own).
    static const qsizetype priceAt = Arguments::indexIn(GravaItem, "precpra_iv");
    if (d->header && i.args.toCurrencyAt(priceAt) < Currency())
        throw Error(saleRefusal(QStringLiteral("%1 tem o preço %2: o preço de venda não pode ser negativo.")
                                    .arg(line(), i.args.toCurrencyAt(priceAt).toString(2, true))));
    i.nrven = itemColumn(i.args, ItemSale);
    i.empven = itemColumn(i.args, ItemSaleCompany);
    i.cditem = itemColumn(i.args, ItemProduct);
    i.cdemp = itemColumn(i.args, ItemCompany);
    i.empitem = itemColumn(i.args, ItemOwner);
    i.obs = itemColumn(i.args, ItemNote);
    i.custo = itemColumn(i.args, ItemCost);
    // Room for a sale's items at once: an item is large, and growing the
    // list item by item allocates and moves them again and again.
    if (d->items.isEmpty())
        d->items.reserve(PlannedRoom);
    d->items << std::move(i);
    return int(d->items.size()) - 1;
}

int SalePlan::requisition(const Parameters &in)
{
    return addRequisition(Arguments("Stp_insitsrqv", InsItsRqv, in));
}

int SalePlan::requisition(RequisitionInputs in)
{
    return addRequisition(argumentsOf(std::move(in)));
}

int SalePlan::addRequisition(const Arguments &a)
{
    const auto line = [this, &a] {
        return QStringLiteral("A baixa de estoque %1 (%2)").arg(d->lines.size() + 1).arg(a.toText("deitem_iv").trimmed());
    };
    refuseInexactAmounts(a, line);
    // The inputs every line reads, found in the signature once.
    struct Inputs
    {
        qsizetype cdemp, nrven, cditem, empitem, empven, qtde, status, restringe;
    };
    static const Inputs at{Arguments::indexIn(InsItsRqv, "cdemp"),    Arguments::indexIn(InsItsRqv, "nrven_V"),
                           Arguments::indexIn(InsItsRqv, "cditem"),   Arguments::indexIn(InsItsRqv, "empitem"),
                           Arguments::indexIn(InsItsRqv, "empven"),   Arguments::indexIn(InsItsRqv, "qtde"),
                           Arguments::indexIn(InsItsRqv, "status_v"), Arguments::indexIn(InsItsRqv, "restringe_v")};
    const Currency qtde = a.toCurrencyAt(at.qtde);
    if (d->header && qtde <= Currency())
        throw Error(saleRefusal(QStringLiteral("%1 tem a quantidade %2: a quantidade vendida deve ser maior que zero "
                                               "(uma devolução é lançada pela troca).")
                                    .arg(line(), qtde.toString(3))));
    RequisitionLine l;
    l.cdemp = a.toIntAt(at.cdemp);
    l.nrven = a.toIntAt(at.nrven);
    l.cditem = a.toIntAt(at.cditem);
    l.empitem = a.at(at.empitem).isValid() ? QVariant(a.toIntAt(at.empitem)) : QVariant();
    l.empven = a.toIntAt(at.empven);
    l.qtde = qtde;
    l.status = a.toTextAt(at.status);
    l.restringe = a.toTextAt(at.restringe);
    if (d->lines.isEmpty())
        d->lines.reserve(PlannedRoom);
    d->lines << PlannedLine{++d->order, l};
    return int(d->lines.size()) - 1;
}

SalePlan &SalePlan::receivables(const Parameters &in)
{
    if (d->receivables)
        throw Error(QStringLiteral("O plano já tem os títulos da venda."));
    // Converted now so that a bad input is refused as it is given.
    SaleReceivables check(in);
    d->receivables = in;
    return *this;
}

SalePlan &SalePlan::itemsCarrySaleRow()
{
    if (!d->header)
        throw Error(QStringLiteral("Só os itens de uma venda nova levam a linha da venda."));
    d->itemsCarrySaleRow = true;
    return *this;
}

SalePlan &SalePlan::saleRowValues(const RowValues &values)
{
    if (!d->header)
        throw Error(QStringLiteral("Só uma venda nova leva os valores da sua linha."));
    if (!d->saleRow.isEmpty())
        throw Error(QStringLiteral("O plano já tem os valores da linha da venda."));
    d->saleRow = values;
    return *this;
}

SalePlan &SalePlan::saleRowCounter(const QString &column, const QString &counter)
{
    if (!d->header)
        throw Error(QStringLiteral("Só uma venda nova leva os valores da sua linha."));
    if (!d->rowCounterColumn.isEmpty())
        throw Error(QStringLiteral("O plano já tem o contador da linha da venda."));
    if (column.trimmed().isEmpty() || counter.trimmed().isEmpty())
        throw Error(QStringLiteral("O contador da linha da venda precisa da coluna e do nome do contador."));
    d->rowCounterColumn = column;
    d->rowCounterName = counter;
    return *this;
}

SalePlan &SalePlan::alsoWrite(MoreRows add, MoreRowsWritten written)
{
    d->more << qMakePair(std::move(add), std::move(written));
    return *this;
}

WrittenSale SalePlan::write(Session &s)
{
    return write(s, nullptr);
}

WrittenSale SalePlan::write(Session &s, Transaction &transaction)
{
    return write(s, &transaction);
}

WrittenSale SalePlan::write(Session &s, Transaction *commit)
{
    RequireTransaction(s, "A gravação da venda");
    if (d->written)
        throw Error(QStringLiteral("Este plano de venda já foi gravado."));
    const bool newSale = d->header.has_value();
    const QDateTime now = d->clock->now();

    std::optional<SaleReceivables> titles;
    if (d->receivables) {
        Parameters in = *d->receivables;
        if (newSale) {
            const SaleReceivables given(in);
            if (given.arguments().isNull("empven"))
                in.set(QStringLiteral("empven"), d->company());
            else if (given.arguments().toInt("empven") != d->company())
                throw Error(QStringLiteral("Os títulos de uma venda nova são da empresa da venda (%1), não da empresa %2: "
                                           "o título não foi gerado.")
                                .arg(d->company())
                                .arg(given.arguments().toInt("empven")));
        }
        titles.emplace(in);
        if (newSale)
            titles->useSale(d->saleFacts(now));
    }

    sql::BatchCounter saleNumber(SaleCounter, SaleSeed);
    // The sale row's own counter starts from nothing the first time.
    std::optional<sql::BatchCounter> rowCounter;
    if (newSale && !d->rowCounterColumn.isEmpty())
        rowCounter.emplace(d->rowCounterName, QString());
    const SaleHeaderFacts planned = newSale ? d->headerFacts(now) : SaleHeaderFacts{};
    // A new sale's movements follow from the plan alone; those of lines of
    // sales written before need those sales' rows.
    auto movementOf = [&](const PlannedLine &pl, const StockEffect &effect, const RequisitionSales &sales) {
        // A new sale's number is unique over all companies: the line of
        // another company's sale finds no header, as it would in the table.
        // Taken by reference: each movement copies the facts it keeps once.
        static const SaleHeaderFacts noHeader;
        SaleHeaderFacts stored;
        if (!newSale)
            stored = sales.header(pl.line.nrven, pl.line.empven);
        const SaleHeaderFacts &header = newSale ? (pl.line.empven == d->company() ? planned : noHeader) : stored;
        std::optional<SaleItemFacts> inTable;
        if (!newSale)
            inTable = sales.items(pl.line);
        StockMovement m = requisitionMovement(pl.line, effect, header, d->itemFacts(pl, inTable), now);
        if (newSale)
            m.numdoc = saleNumber.value();
        return m;
    };

    // On PostgreSQL a new sale whose COMMIT rides with its writes takes one
    // round trip: nothing is read first, the server figures the balances
    // and the receivables in the statements that write them.
    // A product that is not registered refuses the whole sale, in the
    // sale's words.
    StockPostingOnServer onServer;
    onServer.setUnregisteredProductEnding(nothingOfTheSaleWritten());
    bool oneTrip = newSale && commit && s.dialect().engine() == Dialect::Engine::PostgreSQL;
    if (oneTrip) {
        const RequisitionSales none;
        for (const PlannedLine &pl : std::as_const(d->lines))
            if (const std::optional<StockEffect> effect = stockEffect(std::nullopt, pl.line))
                onServer.add(movementOf(pl, *effect, none));
        oneTrip = onServer.isEmpty() || onServer.prepare();
    }

    const bool numberFirst = newSale && !oneTrip && s.dialect().isSQLite();
    std::optional<Transaction> numberGuard;
    sql::Batch writes;
    StockPosting stock(s);
    stock.setUnregisteredProductEnding(nothingOfTheSaleWritten());
    if (oneTrip) {
        if (!onServer.isEmpty())
            onServer.addLocks(writes);
    } else {
        // Round trip 1: the products the lines move, locked, with their
        // balances; the sales they belong to; what the receivables read.
        sql::Batch reads;
        RequisitionSales sales;
        QList<qint64> products;
        QList<QPair<qint64, qint64>> stored;
        for (const PlannedLine &pl : std::as_const(d->lines)) {
            if (!stockEffect(std::nullopt, pl.line))
                continue;
            products << pl.line.cditem;
            const auto sale = qMakePair(pl.line.nrven, pl.line.empven);
            if (!newSale && !stored.contains(sale))
                stored << sale;
        }
        stock.lockProducts(reads, products);
        sales.addReads(reads, stored);
        if (titles)
            titles->addReads(reads);
        // On SQLite the round trips cost nothing: the number is taken here,
        // and the rows carry it as a value instead of each reading it back.
        // A rule that refuses the sale before its rows are written gives the
        // number back, as it would never have been taken.
        if (numberFirst) {
            numberGuard.emplace(s);
            saleNumber.take(reads, s.dialect());
            if (rowCounter)
                rowCounter->take(reads, s.dialect());
        }
        if (!reads.isEmpty())
            reads.run(s);
        if (numberFirst) {
            saleNumber.known(reads);
            if (rowCounter)
                rowCounter->known(reads);
        }
        stock.productsRead(reads);
        sales.read(reads);
        if (titles)
            titles->read(reads);
        stock.reserve(products.size());
        for (const PlannedLine &pl : std::as_const(d->lines))
            if (const std::optional<StockEffect> effect = stockEffect(std::nullopt, pl.line))
                stock.add(movementOf(pl, *effect, sales));
        // Round trip 2: every row. The balances first; then the sale
        // number, right before the rows that carry it.
        stock.addBalanceWrites(writes);
    }
    // On PostgreSQL the header's own statement takes the sale number: the
    // rows after it read the counter as it leaves it.
    const bool numberInHeader = newSale && !numberFirst && s.dialect().isPostgreSQL();
    int headerStatement = -1;
    std::optional<sql::BatchCounter::Within> rowNumber;
    if (newSale) {
        if (!numberFirst && !numberInHeader) {
            saleNumber.take(writes, s.dialect());
            if (rowCounter)
                rowCounter->take(writes, s.dialect());
        }
        // The inputs not given whose columns the insert leaves out when NULL
        // are not named, as for the items.
        const InputColumns &headerColumns = InputColumns::ofHeader();
        sql::Columns cols;
        for (qsizetype c = 0; c < headerColumns.names.size(); ++c) {
            const qsizetype k = headerColumns.taken.at(c);
            if (d->header->given(k) || !headerColumns.nullLeftOut.at(c))
                cols << qMakePair(headerColumns.names.at(c), d->header->at(k));
        }
        std::optional<sql::BatchCounter::Within> number;
        if (numberInHeader) {
            number = saleNumber.takeWithin();
            // Its parts named apart from the sale number's, in the same WITH.
            if (rowCounter)
                rowNumber = rowCounter->takeWithin(QStringLiteral("r"));
        }
        cols << qMakePair(QStringLiteral("nrven_v"), number ? sql::expr(number->number) : saleNumber.value())
             << qMakePair(QStringLiteral("emisven_v"), QVariant(now));
        // The row's own values, its counter's last: a column the header names
        // takes the value (the last such column, as named), others are added.
        const auto put = [&cols](const QString &name, const QVariant &value) {
            qsizetype at = cols.size() - 1;
            while (at >= 0 && !sameColumn(cols.at(at).first, name))
                --at;
            if (at < 0)
                cols << qMakePair(name, value);
            else
                cols[at].second = value;
        };
        for (const auto &[name, value] : std::as_const(d->saleRow))
            put(name, value);
        if (rowCounter)
            put(d->rowCounterColumn, rowNumber ? sql::expr(rowNumber->number) : rowCounter->value());
        if (number) {
            // The row's counter comes back beside the sale's number.
            BatchStatement st =
                sql::insertStatement(QStringLiteral("T_VENDAS"), cols,
                                     rowNumber ? QStringLiteral("NRVEN_V, ") + d->rowCounterColumn : QStringLiteral("NRVEN_V"));
            QString with = number->with;
            QVariantList values = number->values;
            if (rowNumber) {
                with += QStringLiteral(", ") + rowNumber->with;
                values += rowNumber->values;
            }
            st.sql.prepend(QStringLiteral("WITH ") + with + u' ');
            st.values = values + st.values;
            headerStatement = writes.add(st);
            saleNumber.takenBy(headerStatement);
        } else {
            writes.add(sql::insertStatement(QStringLiteral("T_VENDAS"), cols));
        }
    }
    int itemInsert = -1, itemStatements = 0;
    if (!d->items.isEmpty()) {
        QStringList names;
        QList<QVariantList> rows;
        // The sale row's own key, read back by the statement that writes the
        // items, right after the sale row.
        const QVariant number = saleNumber.value();
        const sql::Expr numberCell =
            sql::isExpr(number) ? sql::toExpr(number) : sql::Expr{QStringLiteral("?"), {sql::bind(number)}};
        const QVariant saleRow =
            d->itemsCarrySaleRow ? sql::expr(QStringLiteral("(SELECT AUTOCOD_V FROM T_VENDAS WHERE NRVEN_V = %1 AND "
                                                            "CDEMP_V = ?)")
                                                 .arg(numberCell.sql),
                                             numberCell.values + QVariantList{d->company()})
                                 : QVariant();
        // Every item shares the procedure's signature and names the same
        // row values (item() refuses otherwise): the columns and where each
        // value goes are worked out once, then each row only takes values.
        RowValues extraNames = d->items.first().rowValues;
        if (d->itemsCarrySaleRow)
            extraNames << qMakePair(QStringLiteral("AUTOCOD_V"), QVariant());
        // An input that no item gives, to a column that insertStatements
        // leaves out when NULL in every row, is not named at all: an item
        // gives a dozen of the procedure's sixty inputs. The first column
        // and those of the sale number and of the row values stay.
        const InputColumns &itemColumns = InputColumns::ofItems();
        QList<qsizetype> taken;
        qsizetype saleNumberAt = -1;
        for (qsizetype c = 0; c < itemColumns.names.size(); ++c) {
            const qsizetype k = itemColumns.taken.at(c);
            const bool number = newSale && c == itemColumns.numberAt;
            bool keep = c == 0 || number || !itemColumns.nullLeftOut.at(c);
            for (qsizetype i = 0; !keep && i < d->items.size(); ++i)
                keep = d->items.at(i).args.given(k);
            for (qsizetype e = 0; !keep && e < extraNames.size(); ++e)
                keep = itemColumns.names.at(c).compare(extraNames.at(e).first, Qt::CaseInsensitive) == 0;
            if (!keep)
                continue;
            if (number)
                saleNumberAt = names.size();
            names << itemColumns.names.at(c);
            taken << k;
        }
        // A row value of a column the procedure takes replaces it (the last
        // such column, as named), otherwise it adds a column.
        QList<qsizetype> extraAt;
        for (const auto &[name, value] : std::as_const(extraNames)) {
            qsizetype at = names.size() - 1;
            while (at >= 0 && names.at(at).compare(name, Qt::CaseInsensitive) != 0)
                --at;
            if (at < 0) {
                at = names.size();
                names << name;
            }
            extraAt << at;
        }
        rows.reserve(d->items.size());
        const QVariant saleNumberCell = saleNumber.value();
        for (const PlannedItem &i : std::as_const(d->items)) {
            // An item gives a dozen of the procedure's inputs: the others
            // stay NULL, as made. Each cell is copied in place into the row
            // made empty (a sale copies some three hundred).
            QVariantList row(names.size());
            QVariant *cells = row.data();
            for (qsizetype c = 0; c < taken.size(); ++c)
                if (c != saleNumberAt && i.args.given(taken.at(c)))
                    sql::putCell(cells[c], i.args.at(taken.at(c)));
            if (saleNumberAt >= 0)
                sql::putCell(cells[saleNumberAt], saleNumberCell);
            for (qsizetype e = 0; e < i.rowValues.size(); ++e)
                cells[extraAt.at(e)] = i.rowValues.at(e).second;
            if (d->itemsCarrySaleRow)
                cells[extraAt.last()] = saleRow;
            rows << std::move(row);
        }
        QList<BatchStatement> st = sql::insertStatements(s.dialect(), QStringLiteral("T_ITSVEN"), names, rows,
                                                         QStringLiteral("REGISTRO"));
        salerows::stampOncePerStatement(st, QStringLiteral("T_ITSVEN"), s.dialect());
        itemInsert = writes.add(st);
        itemStatements = int(st.size());
    }
    int lineInsert = -1, lineStatements = 0;
    if (!d->lines.isEmpty()) {
        QList<QVariantList> rows;
        rows.reserve(d->lines.size());
        for (const PlannedLine &pl : std::as_const(d->lines)) {
            const RequisitionLine &l = pl.line;
            rows << sql::cells(l.cdemp, newSale ? saleNumber.value() : QVariant(l.nrven), l.cditem, l.empitem, l.empven,
                               QVariant::fromValue(l.qtde), l.status, l.restringe);
        }
        const QList<BatchStatement> st = sql::insertStatements(s.dialect(), QStringLiteral("T_ITSRQV"), requisitionColumns(),
                                                               requisitionKinds(), rows, QStringLiteral("REGISTRO"));
        lineInsert = writes.add(st);
        lineStatements = int(st.size());
    }
    if (oneTrip) {
        if (!onServer.isEmpty())
            onServer.addMovementWrites(writes);
        if (titles)
            titles->addServerWrites(writes, saleNumber.value());
    } else {
        stock.addMovementWrites(writes);
        if (titles)
            titles->addWrites(s.dialect(), writes, newSale ? saleNumber.value() : titles->arguments()["nrven"]);
    }
    for (const auto &more : std::as_const(d->more))
        more.first(s.dialect(), writes, newSale ? saleNumber.value() : QVariant());
    if (numberGuard)
        numberGuard->commit();
    if (oneTrip)
        writes.commit(*commit);
    else
        stock.runWrites(s, writes, commit);
    for (const auto &more : std::as_const(d->more))
        if (more.second)
            more.second(writes);
    d->written = true;

    WrittenSale w;
    if (newSale)
        w.nrven = saleNumber.taken(writes);
    w.items = writes.insertedKeys(itemInsert, itemStatements);
    w.requisitions = writes.insertedKeys(lineInsert, lineStatements);
    if (titles)
        w.nrtit = titles->titleNumber(writes);
    if (rowNumber) {
        const QVariant taken = writes.rows(headerStatement).value(0).value(1);
        if (taken.isNull() || !taken.isValid())
            throw DbError(QStringLiteral("Não foi possível obter o próximo número de %1.").arg(d->rowCounterName));
        w.rowCounter = taken.toLongLong();
    } else if (rowCounter) {
        w.rowCounter = rowCounter->taken(writes);
    }
    return w;
}

} // namespace vx::procedures
