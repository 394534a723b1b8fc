/*
 * Holds the sale, payment and complement lines of the point of sale in one flat Qt list model. The
 * Add methods build a Linha tagged with its Tipo and hand it to acrescentar, which appends it with
 * the signals a view needs; data() then formats the fields as text per role. Methods taking an
 * Item treat it as the zero-based row and check both range and Tipo before touching the line.
 * Changes to a line are made in place and announced by dataChanged for the affected role.
 */
#include "sales/cash/ListaDeLinhas.h"

#include "core/entities/TT_ITENS.h"
#include "core/util/Error.h"

namespace vx::sales {

namespace {

QString reais(const QString &texto)
{
    return QStringLiteral("R$ ") + texto;
}

} // namespace

ListaDeLinhas::ListaDeLinhas(QObject *parent) : QAbstractListModel(parent) {}

// A valid parent is one of the rows, and rows of a flat list have no children, so it must answer
// 0.
int ListaDeLinhas::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

// Starts from four decimals and never goes below two: 1.5 loses two zeros, 0.125 loses one and
// 0.1234 loses none.
QString ListaDeLinhas::FormatoQuantidade(Currency valor)
{
    QString t = valor.toString(4);
    // Drop the third and fourth decimals when they are zeros.
    for (int i = 0; i < 2 && t.endsWith(u'0'); ++i)
        t.chop(1);
    return t;
}

QString ListaDeLinhas::MensagemDoLimite(int MaxComp)
{
    return QStringLiteral("Você só pode selecionar até %1 complementos.").arg(MaxComp);
}

QVariant ListaDeLinhas::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= int(m_linhas.size()))
        return {};
    const Linha &l = m_linhas[size_t(index.row())];
    switch (role) {
    case PapelItem:
        return QString::number(l.seq);
    // Complements are padded to 7 digits and the other lines to 13: code 45 becomes "0000045" or
    // "0000000000045".
    case PapelCodigo:
        return l.tipo == Tipo::Complemento ? QStringLiteral("%1").arg(l.cditem, 7, 10, QLatin1Char('0'))
                                           : QStringLiteral("%1").arg(l.cditem, 13, 10, QLatin1Char('0'));
    case Qt::DisplayRole:
    case PapelDescricao:
        return l.tipo == Tipo::Venda ? l.deitem.toUpper() : l.deitem;
    case PapelQuantidade:
        return FormatoQuantidade(Currency::fromDouble(l.qtd));
    case PapelUnidade:
        return l.und.toLower();
    case PapelPreco:
        return reais(FormatoQuantidade(l.Preco));
    case PapelTotal:
        return reais(FormatoQuantidade(l.Total));
    case PapelTipoPagamento:
        // Type 1 named DINHEIRO shows as "001-DINHEIRO".
        return QStringLiteral("%1").arg(l.cdtpg, 3, 10, QLatin1Char('0')) + u'-' + l.detpg;
    case PapelValor:
        return reais(l.valor.toString(2));
    case PapelCancelado:
        return l.cancelado;
    case PapelSelecionado:
        return l.selecionado;
    case PapelFoto:
        return l.pathfoto;
    default:
        return {};
    }
}

// QML delegates reach the roles through these strings, so renaming one breaks its bindings without
// a compile error.
QHash<int, QByteArray> ListaDeLinhas::roleNames() const
{
    return {{PapelItem, "lbItem"},           {PapelCodigo, "lbcditem"},        {PapelDescricao, "lbdeitem"},
            {PapelQuantidade, "lbqtd"},      {PapelUnidade, "lbundven"},       {PapelPreco, "lbpreco"},
            {PapelTotal, "lbtotal"},         {PapelTipoPagamento, "lbdetpg"},  {PapelValor, "lbvalor"},
            {PapelCancelado, "cancelado"},   {PapelSelecionado, "selecionado"}, {PapelFoto, "foto"}};
}

// The insertion must be announced before the vector grows and closed after it; n serves as first
// and last row because one line is added at the end.
void ListaDeLinhas::acrescentar(Linha l)
{
    const int n = int(m_linhas.size());
    beginInsertRows({}, n, n);
    m_linhas.push_back(std::move(l));
    endInsertRows();
}

// The computed total is truncated, not rounded: 1.5 at 3.33 makes 4.995 and is stored as 4.99. A
// total given by the caller is taken as it is, even if it differs from quantity times price.
void ListaDeLinhas::AddItemPDV(int seq, int cditem, const QString &deitem, double preco, double qtd, const QString &und,
                               int cdven, int cdemp, double ValorTotalInformado)
{
    Linha l;
    l.tipo = Tipo::Venda;
    l.seq = seq;
    l.idFrame = seq - 1;
    l.cditem = cditem;
    l.deitem = deitem;
    l.und = und;
    l.qtd = qtd;
    l.Preco = Currency::fromDouble(preco);
    // Only a negative value asks for the computed total; 0 is a total too.
    l.Total = ValorTotalInformado < 0 ? (Currency::fromDouble(qtd) * l.Preco).truncated(2)
                                      : Currency::fromDouble(ValorTotalInformado);
    l.cdven = cdven;
    l.cdemp = cdemp;
    acrescentar(std::move(l));
}

void ListaDeLinhas::AddPagPDV(int cdtpg, const QString &detpg, double valor, int Parcelas)
{
    Linha l;
    l.tipo = Tipo::Pagamento;
    l.cdtpg = cdtpg;
    l.detpg = detpg;
    l.valor = Currency::fromDouble(valor);
    l.parcelas = Parcelas;
    acrescentar(std::move(l));
}

void ListaDeLinhas::AddComplemento(int cditem, const QString &deitem, const QString &pathfoto)
{
    Linha l;
    l.tipo = Tipo::Complemento;
    l.cditem = cditem;
    l.deitem = deitem;
    l.pathfoto = pathfoto;
    acrescentar(std::move(l));
}

// The line stays in the list, only flagged, so the row numbers of the others don't move. Returns
// the formatted total, "R$ " included, or an empty string when the row is out of range or isn't a
// sale.
QString ListaDeLinhas::cancelarItem(int Item)
{
    if (Item < 0 || Item >= int(m_linhas.size()) || m_linhas[size_t(Item)].tipo != Tipo::Venda)
        return {};
    Linha &l = m_linhas[size_t(Item)];
    l.cancelado = true;
    const QModelIndex i = index(Item);
    emit dataChanged(i, i, {PapelCancelado});
    return data(i, PapelTotal).toString();
}

// Hands the caller a new entity filled from the row, so changing it doesn't alter the list;
// nullptr when the row isn't a sale line.
std::unique_ptr<TT_ITENS> ListaDeLinhas::LocalizarItem(int Item) const
{
    if (Item < 0 || Item >= int(m_linhas.size()) || m_linhas[size_t(Item)].tipo != Tipo::Venda)
        return nullptr;
    const Linha &l = m_linhas[size_t(Item)];
    auto r = std::make_unique<TT_ITENS>();
    r->SetCDITEM(l.cditem);
    r->SetDEITEM(l.deitem);
    r->SetUNDVEN(l.und);
    r->SetPRECO(l.Preco);
    r->SetQTEMBITEM(Currency::fromDouble(l.qtd));
    return r;
}

// Adds up the quantity of the sale lines with this code: lines of 2 and 1.5 give 3.5, with name,
// unit and price from the last one. With no match, the entity comes back with only a zero quantity
// set, never as nullptr. An empty list returns before the code is parsed, so a bad code throws
// only when there are lines.
std::unique_ptr<TT_ITENS> ListaDeLinhas::LocalizarItem(const QString &cditem) const
{
    auto r = std::make_unique<TT_ITENS>();
    if (m_linhas.empty())
        return r;
    bool numero = false;
    // Leading zeros are accepted, so the padded text shown by PapelCodigo finds its own product.
    const int codigo = cditem.trimmed().toInt(&numero);
    if (!numero)
        throw Error(QStringLiteral("\"%1\" não é um código de produto válido.").arg(cditem));
    Currency soma;
    for (const Linha &l : m_linhas) {
        if (l.tipo != Tipo::Venda || l.cditem != codigo)
            continue;
        r->SetCDITEM(l.cditem);
        r->SetDEITEM(l.deitem);
        r->SetUNDVEN(l.und);
        r->SetPRECO(l.Preco);
        soma += Currency::fromDouble(l.qtd);
    }
    r->SetQTEMBITEM(soma);
    return r;
}

// An empty list returns early and spares the views a pointless reset.
void ListaDeLinhas::DeleteAll()
{
    if (m_linhas.empty())
        return;
    beginResetModel();
    m_linhas.clear();
    endResetModel();
}

int ListaDeLinhas::selecionados() const
{
    int n = 0;
    for (const Linha &l : m_linhas)
        n += l.tipo == Tipo::Complemento && l.selecionado;
    return n;
}

// The limit applies only to switching on; a selected row can be switched off even at the limit.
// With MaxComp 2 and two rows chosen, a third returns the message and stays unselected. nullopt
// means the toggle was done or the row wasn't a complement.
std::optional<QString> ListaDeLinhas::AlternarSelecao(int Item, int MaxComp)
{
    if (Item < 0 || Item >= int(m_linhas.size()) || m_linhas[size_t(Item)].tipo != Tipo::Complemento)
        return std::nullopt;
    Linha &l = m_linhas[size_t(Item)];
    std::optional<QString> aviso;
    if (!l.selecionado && selecionados() + 1 > MaxComp)
        aviso = MensagemDoLimite(MaxComp);
    else
        l.selecionado = !l.selecionado;
    const QModelIndex i = index(Item);
    // Sent after a refusal too, so a view that has already flipped its own mark reads the real
    // state again.
    emit dataChanged(i, i, {PapelSelecionado});
    return aviso;
}

} // namespace vx::sales
