/*
 * Two table models put the invoice held by RegrasDaNota on the screen: a header of one row and a
 * grid of items. Neither keeps a copy of the amounts, so a read formats the rules' own field and
 * an edit parses the text straight back into it. A header edit just stores the value, while an
 * item edit also posts the row through GravarItem and is undone if that throws. When the rules
 * change something outside these edits, atualizar() has to be called for the views to follow. The
 * grid may carry one extra blank row that exists in the model and not in the rules' list.
 */
#include "fiscal/nfe/forms/ModelosDaNota.h"

#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace vx::nfe {

namespace {

// "1234.500000" → "1.234,50" with at least `minimo` and at most `maximo` places.
QString textoBrasileiro(const QString &invariante, int minimo, bool agrupar = true)
{
    QString inteiro = invariante.section(u'.', 0, 0);
    QString fracao = invariante.section(u'.', 1);
    // Drops zeros and nothing else: with `minimo` 2, "345000" becomes "345" and "500000" stops at
    // "50". Rounding is up to the caller, and a fraction shorter than `minimo` is not padded.
    while (fracao.size() > minimo && fracao.endsWith(u'0'))
        fracao.chop(1);
    // The sign is taken off before grouping, or "-123456" would come out as "-.123.456".
    const bool negativo = inteiro.startsWith(u'-');
    if (negativo)
        inteiro.remove(0, 1);
    // The marks go in from the right so that one insertion does not shift the places still to
    // come: "1234567" gets one at 4, then one at 1, and reads "1.234.567".
    if (agrupar)
        for (int i = int(inteiro.size()) - 3; i > 0; i -= 3)
            inteiro.insert(i, u'.');
    return (negativo ? u"-"_s : QString()) + inteiro + (fracao.isEmpty() ? QString() : u","_s + fracao);
}

QString formatarPreco(Decimal d) { return textoBrasileiro(d.toString(6), 2); }

// A point is taken as a thousands mark wherever it stands and the comma as the decimal mark, so
// "1.234,5" is parsed as "1234.5". Text with a decimal point must not be passed here.
std::optional<Decimal> lerPreco(const QString &texto)
{
    QString t = texto.trimmed();
    t.remove(u'.');
    t.replace(u',', u'.');
    return Decimal::parse(t);
}

} // namespace

QString FormatarValor(Currency v, int minimo, int maximo, bool agrupar)
{
    // Rounds to `maximo` places first and then trims down to `minimo`: 1234.5 with 2 and 4 goes
    // through "1234.5000" to "1.234,50".
    return textoBrasileiro(v.roundedHalfAwayFromZero(maximo).toInvariantString(maximo), minimo, agrupar);
}

std::optional<Currency> LerValor(const QString &texto)
{
    const QString t = texto.trimmed();
    // Blank text counts as a value, the default Currency, so clearing a cell is accepted and not
    // refused as bad input.
    if (t.isEmpty())
        return Currency();
    return Currency::parse(t);
}

// ---- Header ------------------------------------------------------------------

CabecalhoDaNotaModel::CabecalhoDaNotaModel(RegrasDaNota &regras, QObject *parent)
    : QAbstractTableModel(parent), m_regras(regras)
{
}

namespace {

// Gives data() and setData() the same field for a column, so what is shown and what is written
// cannot drift apart. Null means the column is no amount; an amount column added to the enum needs
// its case here.
Currency *valorDoCabecalho(CabecalhoDaNota &c, int coluna)
{
    using M = CabecalhoDaNotaModel;
    switch (coluna) {
    case M::vlfre: return &c.vlfre;
    case M::vldes: return &c.vldes;
    case M::vldesCamb: return &c.vldesCamb;
    case M::vlDescICMS: return &c.vlDescICMS;
    case M::percDescICMS: return &c.percDescICMS;
    case M::vlDescPIS: return &c.vlDescPIS;
    case M::percDescPIS: return &c.percDescPIS;
    case M::vlDescCOFINS: return &c.vlDescCOFINS;
    case M::percDescCOFINS: return &c.percDescCOFINS;
    case M::vlpro: return &c.vlpro;
    case M::CatotalNota: return &c.catotalNota;
    case M::base: return &c.base;
    case M::icms: return &c.icms;
    case M::basesu: return &c.basesu;
    case M::icmssu: return &c.icmssu;
    case M::vlipi: return &c.vlipi;
    case M::peso: return &c.peso;
    case M::vlseg: return &c.vlseg;
    case M::vldesp: return &c.vldesp;
    case M::qtvol: return &c.qtvol;
    case M::vldescPisCofins: return &c.vldescPisCofins;
    default: return nullptr;
    }
}

QString *textoDoCabecalho(CabecalhoDaNota &c, int coluna)
{
    using M = CabecalhoDaNotaModel;
    switch (coluna) {
    case M::cfop: return &c.cfop;
    case M::hrsai: return &c.hrsai;
    case M::tpfre: return &c.tpfre;
    case M::especie: return &c.especie;
    case M::marca: return &c.marca;
    case M::placa: return &c.placa;
    case M::numof: return &c.numof;
    case M::obsnota: return &c.obsnota;
    default: return nullptr;
    }
}

} // namespace

QVariant CabecalhoDaNotaModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    auto &c = m_regras.cab;
    const int col = index.column();
    // Customer code 0 shows as blank, and setData() turns blank back into 0. The code in the next
    // test has no such case and shows "0".
    if (col == cdcli)
        return c.cdcli == 0 ? QString() : QString::number(c.cdcli);
    if (col == cdtrs)
        return QString::number(c.cdtrs);
    if (col == emis || col == dtsai) {
        const QDateTime &d = col == emis ? c.emis : c.dtsai;
        return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString();
    }
    if (const QString *t = textoDoCabecalho(c, col))
        return *t;
    if (const Currency *v = valorDoCabecalho(c, col)) {
        switch (col) {
        case vlfre:
        case vlipi: return FormatarValor(*v, 2, 4);
        case peso: return FormatarValor(*v, 0, 2);
        // At least three digits, longer numbers whole: 5 gives "005", -5 gives "-005" and 1234
        // stays "1234". The sign is dropped when the digits come to "0", so -0.4 shows "000" and
        // not "-000".
        case qtvol: {
            // "000": the sign goes before the padded digits ("-5" showed "0-5").
            const QString digitos = (*v < Currency() ? -*v : *v).toInvariantString(0);
            const bool negativo = *v < Currency() && digitos != u"0"_s;
            return (negativo ? u"-"_s : QString()) + digitos.rightJustified(3, u'0');
        }
        default: return FormatarValor(*v, 2, 2);
        }
    }
    return {};
}

bool CabecalhoDaNotaModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString texto = value.toString();
    // Leaving a field untouched ends here: a discount of 1.2345 shows "1,23", and getting "1,23"
    // back keeps the 1.2345. It counts as success, with no signal sent.
    if (texto == data(index, Qt::EditRole).toString())
        return true;
    auto &c = m_regras.cab;
    const int col = index.column();
    if (col == cdcli || col == cdtrs) {
        bool ok = false;
        const int n = texto.trimmed().isEmpty() ? 0 : texto.trimmed().toInt(&ok);
        // For blank text `ok` is still false because toInt() was not called, hence the second
        // test: blank passes as 0 and text such as "12a" is refused.
        if (!ok && !texto.trimmed().isEmpty())
            return false;
        (col == cdcli ? c.cdcli : c.cdtrs) = n;
    } else if (col == emis || col == dtsai) {
        // The date must be complete, and its time becomes midnight whatever the field held before.
        // Blank text is no date, so a date already set cannot be cleared by this path.
        const QDate d = QDate::fromString(texto.trimmed(), u"dd/MM/yyyy"_s);
        if (!d.isValid())
            return false;
        (col == emis ? c.emis : c.dtsai) = QDateTime(d, QTime());
    } else if (QString *t = textoDoCabecalho(c, col)) {
        *t = texto;
    } else if (Currency *v = valorDoCabecalho(c, col)) {
        const auto lido = LerValor(texto);
        if (!lido)
            return false;
        *v = *lido;
    } else {
        return false;
    }
    // Announces the edited cell alone. No rule runs here, so totals that depend on the value stay
    // as they are until the rules recompute them and atualizar() is called.
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags CabecalhoDaNotaModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant CabecalhoDaNotaModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole || o != Qt::Horizontal)
        return {};
    // Indexed by Coluna: the order must be that of the enum, and a new column needs its name at
    // the same place in both.
    static const char *const nomes[] = {"cfop", "cdcli", "emis", "dtsai", "hrsai", "cdtrs", "tpfre", "vlfre",
                                        "vldes", "vlDescICMS", "percDescICMS", "vlDescPIS", "percDescPIS",
                                        "vlDescCOFINS", "percDescCOFINS", "vlpro", "CatotalNota", "base", "icms",
                                        "basesu", "icmssu", "vlipi", "peso", "vlseg", "vldesp", "qtvol", "especie",
                                        "marca", "placa", "numof", "obsnota", "_vldescPisCofins", "vldesCamb"};
    return section >= 0 && section < NumeroDeColunas ? QString::fromLatin1(nomes[section]) : QVariant();
}

// One signal spans the whole row. Unlike a reset, it leaves the indexes that views hold valid.
void CabecalhoDaNotaModel::atualizar() { emit dataChanged(index(0, 0), index(0, NumeroDeColunas - 1)); }

// ---- Items -------------------------------------------------------------------

ItensDaNotaModel::ItensDaNotaModel(RegrasDaNota &regras, QObject *parent)
    : QAbstractTableModel(parent), m_regras(regras)
{
}

int ItensDaNotaModel::rowCount(const QModelIndex &parent) const
{
    // The blank row counts as one more after the items, so with three items it is row 3 and the
    // count is 4.
    return parent.isValid() ? 0 : int(m_regras.itens.size()) + (m_linhaNova ? 1 : 0);
}

QString ItensDaNotaModel::campo(int coluna)
{
    static const char *const nomes[] = {"cditem", "cest", "codcla", "deitem", "und", "peso", "qtde", "preco",
                                        "totpro", "codcst", "cfop", "picms", "AliqIPI", "vICMS", "bcICMS",
                                        "barcodeit", "NrPedCMP", "SeqPed", "bcST", "vST", "rest_icms", "IPI",
                                        "cclass_trib", "cst_ibs_cbs", "aliq_ibs", "aliq_cbs", "vIBS", "vCBS"};
    return coluna >= 0 && coluna < NumeroDeColunas ? QString::fromLatin1(nomes[coluna]) : QString();
}

int ItensDaNotaModel::tamanhoDoTexto(int coluna)
{
    switch (coluna) {
    case cest: return 7;
    case codcla: return 10;
    case und: return 5;
    case codcst: return 3;
    case cfop: return 5;
    // What the invoice's item column holds (the register's own 60 are the
    // insert rule's; the NF-e takes 120).
    case deitem: return 100;
    // The customer's purchase order and its item, as the NF-e takes them.
    case NrPedCMP: return 15;
    case SeqPed: return 6;
    default: return 0;
    }
}

QVariant ItensDaNotaModel::data(const QModelIndex &index, int role) const
{
    // Must come before the range test below: the blank row's number equals the size of the list,
    // and it would be turned away there as out of range.
    if (index.isValid() && ehLinhaNova(index.row()))
        return index.column() == cditem && (role == Qt::DisplayRole || role == Qt::EditRole) ? m_codigoDigitado
                                                                                          : QVariant();
    if (!index.isValid() || std::size_t(index.row()) >= m_regras.itens.size())
        return {};
    const ItemDaNota &it = m_regras.itens[std::size_t(index.row())];
    if (role == Qt::FontRole) {
        // Items delivered at once are drawn bold.
        if (it.imedSN.trimmed() == u"S"_s) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case cditem: return it.cditem;
    case cest: return it.cest;
    case codcla: return it.codcla;
    case deitem: return it.deitem;
    case und: return it.und;
    case peso: return FormatarValor(it.peso, 2, 2);
    // Four places with the trailing zeros cut and no thousands mark: 2.5 shows "2,5" and 1000
    // shows "1000".
    case qtde: return textoBrasileiro(it.qtde.toInvariantString(4), 0, false);
    case preco: return formatarPreco(it.preco);
    case totpro: return FormatarValor(it.totpro, 1, 2);
    case codcst: return it.codcst;
    case cfop: return it.cfop;
    case picms: return FormatarValor(it.picms, 2, 2);
    case AliqIPI: return FormatarValor(it.aliqIPI, 2, 2);
    case vICMS: return FormatarValor(it.vICMS, 2, 2);
    case bcICMS: return FormatarValor(it.bcICMS, 2, 4);
    case barcodeit: return it.barcodeit;
    case NrPedCMP: return it.nrPedCmp;
    case SeqPed: return it.seqPed;
    // The ST and the IBS/CBS columns show no thousands mark.
    case bcST: return FormatarValor(it.bcST, 2, 3, false);
    case vST: return FormatarValor(it.vST, 2, 3, false);
    case rest_icms: return FormatarValor(it.restIcms, 2, 2);
    case IPI: return FormatarValor(it.ipi, 2, 2);
    case cclass_trib: return it.cclassTrib;
    case cst_ibs_cbs: return it.cstIbsCbs;
    case aliq_ibs: return FormatarValor(it.aliqIbs, 2, 2, false);
    case aliq_cbs: return FormatarValor(it.aliqCbs, 2, 2, false);
    case vIBS: return FormatarValor(it.vIBS, 2, 2, false);
    case vCBS: return FormatarValor(it.vCBS, 2, 2, false);
    default: return {};
    }
}

// Reads past the display rounding: a price of 1.234567 comes back with its six places. The numbers
// listed here use a decimal point, so they do not suit setData(), whose price reader drops points;
// other columns give the same text as the grid. The blank row has no value.
QVariant ItensDaNotaModel::valor(const QModelIndex &index) const
{
    if (!index.isValid() || std::size_t(index.row()) >= m_regras.itens.size())
        return {};
    const ItemDaNota &it = m_regras.itens[std::size_t(index.row())];
    switch (index.column()) {
    case qtde: return it.qtde.toInvariantString(4);
    case preco: return it.preco.toString(6);
    case picms: return it.picms.toInvariantString(4);
    case AliqIPI: return it.aliqIPI.toInvariantString(4);
    case peso: return it.peso.toInvariantString(4);
    default: return data(index, Qt::EditRole);
    }
}

bool ItensDaNotaModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Cleared on each call, so recusouOUltimoValor() speaks of the latest edit and has to be asked
    // before the next one.
    m_recusouOUltimoValor = false;
    if (index.isValid() && role == Qt::EditRole && ehLinhaNova(index.row())) {
        const QString codigo = value.toString().trimmed();
        bool ok = false;
        const int n = codigo.toInt(&ok);
        if (index.column() != cditem || !ok || n <= 0)
            return false;
        beginResetModel();
        // The blank row is closed before the item is appended. Otherwise the longer list would
        // push it one row down and rowCount() would count both. If the item is refused it opens
        // again with the typed code, and the edit still returns true.
        m_linhaNova = false;
        // No company has it: the row stays as typed, as a row being inserted.
        if (!gravarItemNovo(n)) {
            m_linhaNova = true;
            m_codigoDigitado = codigo;
        }
        endResetModel();
        return true;
    }
    if (!index.isValid() || role != Qt::EditRole || std::size_t(index.row()) >= m_regras.itens.size())
        return false;
    const std::size_t i = std::size_t(index.row());
    ItemDaNota &it = m_regras.itens[i];
    // What the row held, for a value the post refuses.
    const ItemDaNota antes = it;
    const std::size_t linhas = m_regras.itens.size();
    const QString texto = value.toString();
    // Writes the target only after the text was parsed, so returning false from a case below
    // leaves the row as it was.
    const auto valor = [&](Currency &destino) {
        const auto v = LerValor(texto);
        if (!v)
            return false;
        destino = *v;
        return true;
    };
    switch (index.column()) {
    case qtde:
        if (!valor(it.qtde))
            return false;
        break;
    case preco: {
        const auto p = lerPreco(texto);
        if (!p)
            return false;
        it.preco = *p;
        break;
    }
    case codcst:
        it.codcst = texto.trimmed();
        // Set before GravarItem runs, so the rules have the name of the field typed by hand while
        // they post the row. CST and CFOP are the two columns that set it.
        m_regras.estado.campoAlteradoManualmente = u"CST"_s;
        break;
    case cfop:
        it.cfop = texto.trimmed();
        m_regras.estado.campoAlteradoManualmente = u"CFOP"_s;
        break;
    case picms:
        if (!valor(it.picms))
            return false;
        break;
    case AliqIPI:
        if (!valor(it.aliqIPI))
            return false;
        break;
    case peso:
        if (!valor(it.peso))
            return false;
        break;
    case deitem: it.deitem = texto; break;
    case und: it.und = texto; break;
    case codcla: it.codcla = texto; break;
    case cest: it.cest = texto; break;
    case NrPedCMP: it.nrPedCmp = texto; break;
    case SeqPed: it.seqPed = texto; break;
    // The item code and the computed columns are refused here. The columns accepted by this switch
    // and those marked editable in flags() must stay the same.
    default: return false;
    }
    beginResetModel();
    try {
        m_regras.GravarItem(i, false);
    } catch (const Error &e) {
        // A value the row cannot be computed with (an amount past what a
        // value holds) is refused: the row goes back to what it held and
        // the totals to what they were with it.
        if (m_regras.itens.size() < linhas)
            m_regras.itens.insert(m_regras.itens.begin() + std::ptrdiff_t(i), antes);
        else
            m_regras.itens[i] = antes;
        // A second error while the totals are restored is swallowed, so that the reset is still
        // closed and the user is told of the first one.
        try {
            m_regras.CalcularTotaisDaNota();
        } catch (const Error &) {
        }
        // The reset ends and the flag is set before the message: a dialog may run its own event
        // loop, and views must not find the model half reset.
        endResetModel();
        m_recusouOUltimoValor = true;
        MensagemDoErro(e);
        return false;
    }
    endResetModel();
    return true;
}

Qt::ItemFlags ItensDaNotaModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // On the blank row just the code can be typed; the other cells have no item to write to yet.
    if (index.isValid() && ehLinhaNova(index.row()))
        return index.column() == cditem ? f | Qt::ItemIsEditable : f;
    switch (index.column()) {
    case qtde:
    case preco:
    case codcst:
    case cfop:
    case picms:
    case AliqIPI:
    case peso:
    case deitem:
    case und:
    case codcla:
    case cest:
    case NrPedCMP:
    case SeqPed: return f | Qt::ItemIsEditable;
    default: return f;
    }
}

QVariant ItensDaNotaModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole || o != Qt::Horizontal)
        return {};
    // Also in the order of Coluna. The titles carry accents, hence fromUtf8: read as Latin-1, each
    // accented letter would show as two characters.
    static const char *const titulos[] = {
        "Código", "CEST", "Clas.Fiscal", "Descrição", "Und", "Peso Kg", "Qtde", "Vlr. Unitário", "Total", "CST",
        "CFOP", "% ICMS", "% IPI", "ICMS", "BCALC", "Código de Barras", "Pedido", "Nr. Item", "bcST", "vST", "Red.BC",
        "IPI", "cclass_trib", "cst_ibs_cbs", "aliq_ibs", "aliq_cbs", "vIBS", "vCBS"};
    return section >= 0 && section < NumeroDeColunas ? QString::fromUtf8(titulos[section]) : QVariant();
}

// The item joins the list first because GravarItem works on a position, and is popped again if
// refused. No view is told here: callers wrap it in a model reset and close the blank row
// beforehand.
bool ItensDaNotaModel::gravarItemNovo(int codigo)
{
    ItemDaNota novo;
    novo.cditem = codigo;
    m_regras.itens.push_back(novo);
    const bool gravou = m_regras.GravarItem(m_regras.itens.size() - 1, true);
    if (!gravou)
        m_regras.itens.pop_back();
    return gravou;
}

bool ItensDaNotaModel::incluirItem(int codigo)
{
    beginResetModel();
    // The blank row goes even when the code is then refused, unlike a code typed on the row
    // itself, which stays there.
    m_linhaNova = false;
    m_codigoDigitado.clear();
    const bool gravou = gravarItemNovo(codigo);
    endResetModel();
    return gravou;
}

void ItensDaNotaModel::atualizar()
{
    beginResetModel();
    m_linhaNova = false;
    m_codigoDigitado.clear();
    endResetModel();
}

void ItensDaNotaModel::abrirLinhaNova()
{
    // A second call keeps the open row and the code typed on it.
    if (m_linhaNova)
        return;
    const int n = int(m_regras.itens.size());
    // Announced before the flag changes, since rowCount() depends on it. Inserting one row, rather
    // than resetting, keeps the grid's selection and scroll position.
    beginInsertRows({}, n, n);
    m_linhaNova = true;
    m_codigoDigitado.clear();
    endInsertRows();
}

void ItensDaNotaModel::soltarLinhaNova()
{
    if (!m_linhaNova)
        return;
    const int n = int(m_regras.itens.size());
    beginRemoveRows({}, n, n);
    m_linhaNova = false;
    m_codigoDigitado.clear();
    endRemoveRows();
}

} // namespace vx::nfe
