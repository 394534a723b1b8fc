/*
 * Feeds a table view with customers read page by page from ListaDeClientes, and writes cells typed
 * in the grid back through it. Each row is held whole, in the order of ListaDeClientes::Colunas(),
 * while the view sees the columns of Grade, so cells are reached by column name. Carregar reads
 * the first page by position; later pages follow a list of keys that fetchMore takes once and then
 * consumes. One unsaved row at a time may sit among the stored ones: NovaLinha opens it, setData
 * fills it in memory, and GravarLinhaNova or DescartarLinhaNova ends it. Its index m_nova must
 * follow every insertion and removal, because it has no stored key and is left out wherever keys
 * are gathered.
 */
#include "registers/forms/ModeloDaListaDeClientes.h"

#include "core/util/Error.h"

#include <QBrush>
#include <QColor>
#include <QScopeGuard>
#include <QFont>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

struct ColunaDaGrade
{
    const char *nome;
    const char *titulo; // null: the column's name
};

// A position here is the model's column number, so reordering the entries reorders the grid. It is
// not the position inside a row of m_linhas, which also carries columns absent here, such as cdemp
// and aval_cli; indiceDe translates by name.
const ColunaDaGrade Grade[] = {
    {"ativocli", "AT"},        {"cdcli", "Código"},           {"fantcli", "Nome Fantasia"},
    {"cnpj_cpfcli", "CPF/CNPJ"}, {"dddcli", "DDD"},           {"fonecli", "Telefone"},
    {"celcli", "Celular"},     {"contato", "Contato"},        {"Dias", nullptr},
    {"baicli", "Bairro"},      {"cepcli", "CEP"},             {"cidcli", "Cidade"},
    {"estcli", "UF"},          {"endcli", "Endereço"},        {"obscli1", "Observação"},
    {"emailcli", "eMail"},     {"Pendente", nullptr},         {"decli", "Razão Social"},
    {"codvencli", "Vendedor"}, {"portcli", "Portador"},       {"lmtcredcli", "Limite"},
    {"insc_rgcli", "Insc Estadual"}, {"inscmun", "Insc Municipal"}, {"suframa", "Suframa"},
    {"datacadcli", "Cadastro"}, {"pais", "País"},             {"numcli", "Nº"},
    {"faxcli", "FAX"},         {"usucadcli", "Usuário"},     {"grupocli", "Segmento"},
    {"segcli", "Grupo"},
};

// Position of the column inside a stored row, or -1 for a name that is not in Colunas(). valor
// checks for -1, while the places that write with it as a subscript rely on the name being known.
int indiceDe(const QString &coluna)
{
    return int(ListaDeClientes::Colunas().indexOf(coluna));
}

} // namespace

ModeloDaListaDeClientes::ModeloDaListaDeClientes(int tamanhoDaPagina, QObject *dono)
    : QAbstractTableModel(dono), m_tamanho(tamanhoDaPagina)
{
}

// Group 3, like any number without a case of its own, is drawn in black.
QColor ModeloDaListaDeClientes::CorDoGrupo(int grupo)
{
    switch (grupo) {
    case 0: return QColor(Qt::darkGreen);
    case 1: return QColor(Qt::red);
    case 2: return QColor(Qt::gray);
    case 4: return QColor(Qt::blue);
    default: return QColor(Qt::black);
    }
}

const QStringList &ModeloDaListaDeClientes::ColunasDaGrade()
{
    static const QStringList nomes = [] {
        QStringList n;
        for (const ColunaDaGrade &c : Grade)
            n << QString::fromLatin1(c.nome);
        return n;
    }();
    return nomes;
}

// Takes ownership of the list. A read that throws reaches the caller with the model already
// emptied.
void ModeloDaListaDeClientes::Carregar(std::unique_ptr<ListaDeClientes> lista, const FiltroDeClientes &filtro)
{
    beginResetModel();
    // The guard ends the reset even when the read throws; a reset left open would leave attached
    // views waiting for it.
    const auto fim = qScopeGuard([this] { endResetModel(); });
    fechar();
    m_linhas = lista->Pagina(filtro, 0, m_tamanho);
    // Moved only after the read: before it, lista would be null when Pagina is called.
    m_lista = std::move(lista);
    m_filtro = filtro;
    m_clienteSozinho = false;
    // A short page proves the end, a full one does not: with pages of 50, a filter of exactly 50
    // customers leaves this false, and the next fetch finds no keys left and sets it.
    m_fim = m_linhas.size() < m_tamanho;
}

void ModeloDaListaDeClientes::MostrarCliente(std::unique_ptr<ListaDeClientes> lista, int cdcli, TipoDeData tipoData)
{
    beginResetModel();
    const auto fim = qScopeGuard([this] { endResetModel(); });
    fechar();
    m_linhas = lista->Cliente(cdcli, tipoData);
    m_lista = std::move(lista);
    // The former filter is dropped, but the date type stays, since data colours the rows by it and
    // the re-reads after a save pass it on. m_fim stays true from fechar, so nothing is paged
    // after this customer.
    m_filtro = FiltroDeClientes();
    m_filtro.tipoData = tipoData;
    m_clienteSozinho = true;
}

void ModeloDaListaDeClientes::fechar()
{
    // A read that fails leaves the list closed: no rows, nothing more to
    // fetch, rather than the rows of the filter before.
    m_linhas.clear();
    m_chaves.clear();
    m_temChaves = false;
    m_fora.clear();
    m_lista.reset();
    m_fim = true;
    m_lidas = 0;
    m_nova = -1;
    m_novaDigitada = false;
}

// Empty when a single customer is shown or no list is open, as m_filtro then does not describe the
// rows on the grid.
std::optional<FiltroDeClientes> ModeloDaListaDeClientes::FiltroDaLista() const
{
    if (m_clienteSozinho || !m_lista)
        return std::nullopt;
    return m_filtro;
}

void ModeloDaListaDeClientes::RemoverLinha(int linha)
{
    if (linha < 0 || linha >= m_linhas.size())
        return;
    // The new row's index is settled before the view is told, so that what it asks during the
    // removal finds the right row. With the new row at 5, removing row 2 makes it 4; removing row
    // 5 itself leaves none.
    if (linha == m_nova) {
        m_nova = -1;
        m_novaDigitada = false;
    } else if (m_nova > linha) {
        --m_nova;
    }
    beginRemoveRows({}, linha, linha);
    m_linhas.removeAt(linha);
    endRemoveRows();
}

void ModeloDaListaDeClientes::RemoverCliente(int cdcli, int cdemp)
{
    const ListaDeClientes::Chave chave{cdcli, cdemp};
    // Remembered even if the customer is not on the grid, so that keys read later leave him out as
    // well.
    m_fora << chave;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (i != m_nova && chaveDa(i) == chave) {
            RemoverLinha(i);
            break;
        }
    if (m_temChaves) {
        // The search starts at m_lidas, because keys before it are already spent; removing one of
        // those would shift the position of the next page.
        const qsizetype k = m_chaves.indexOf(chave, m_lidas);
        if (k >= 0)
            m_chaves.removeAt(k);
        // Taking out the last unread key ends the list here, without another fetch that would
        // bring nothing.
        m_fim = m_fim || m_lidas >= m_chaves.size();
    }
}

ListaDeClientes::Chave ModeloDaListaDeClientes::chaveDa(int linha) const
{
    return {valor(linha, u"cdcli"_s).toInt(), valor(linha, u"cdemp"_s).toInt()};
}

void ModeloDaListaDeClientes::lerChaves()
{
    if (m_temChaves || m_fim)
        return;
    // The customers the grid has not read yet, in the list's order, read
    // once, as the first page past the first is asked for: the filter's
    // customers now, less those the grid holds and those taken out of it.
    // Pages counted by position instead would hide a customer, or show one
    // twice, once a save moved one along the order or out of the filter.
    QSet<ListaDeClientes::Chave> lidas = m_fora;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (i != m_nova)
            lidas << chaveDa(i);
    m_chaves.clear();
    for (const ListaDeClientes::Chave &k : m_lista->Chaves(m_filtro))
        if (!lidas.contains(k))
            m_chaves << k;
    m_lidas = 0;
    // Set last, so that a read of the keys that throws is tried again at the next call.
    m_temChaves = true;
}

// Keys of the whole list, on the grid or not: first the rows in their shown order, then the keys
// still unread. It may read the keys from the database, and an Error from that goes to the caller.
QList<ListaDeClientes::Chave> ModeloDaListaDeClientes::ChavesDaLista()
{
    QList<ListaDeClientes::Chave> chaves;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (i != m_nova)
            chaves << chaveDa(i);
    if (!m_fim) {
        lerChaves();
        chaves << m_chaves.mid(m_lidas);
    }
    return chaves;
}

int ModeloDaListaDeClientes::NovaLinha(int linha, const QVariant &cdemp)
{
    // A second request returns the row already open instead of adding another; with no list open
    // the result is -1.
    if (m_nova >= 0 || !m_lista)
        return m_nova;
    linha = qBound(0, linha, int(m_linhas.size()));
    QVariantList nova;
    for (qsizetype i = 0; i < ListaDeClientes::Colunas().size(); ++i)
        nova << QVariant();
    nova[indiceDe(u"ativocli"_s)] = u"S"_s;
    nova[indiceDe(u"aval_cli"_s)] = u"N"_s;
    nova[indiceDe(u"cdemp"_s)] = cdemp;
    beginInsertRows({}, linha, linha);
    m_linhas.insert(linha, nova);
    // Set before endInsertRows, since the view may ask for flags as soon as it learns of the row,
    // and they depend on m_nova.
    m_nova = linha;
    m_novaDigitada = false;
    endInsertRows();
    return linha;
}

// True means no new row is pending any more: there was none, it was untouched and dropped, or it
// was stored. On false the row stays open with what was typed, for the user to correct or discard.
bool ModeloDaListaDeClientes::GravarLinhaNova(const QDateTime &agora)
{
    if (m_nova < 0)
        return true;
    if (!m_novaDigitada) {
        DescartarLinhaNova();
        return true;
    }
    int cdcli = 0;
    try {
        cdcli = m_lista->IncluirNaGrade(m_linhas.at(m_nova), agora);
    } catch (const Error &e) {
        if (AoRecusar)
            AoRecusar(e.message());
        return false;
    }
    const int linha = m_nova;
    const QVariant cdemp = valor(linha, u"cdemp"_s);
    m_nova = -1;
    m_novaDigitada = false;
    // The row shows the customer as stored, with his code.
    m_linhas[linha][indiceDe(u"cdcli"_s)] = cdcli;
    // The read may bring the same code under several cdemp, so the row is matched by it. Without a
    // match the typed values remain, with the code set above.
    for (const QVariantList &l : m_lista->Cliente(cdcli, m_filtro.tipoData))
        if (l.value(indiceDe(u"cdemp"_s)).toInt() == cdemp.toInt())
            m_linhas[linha] = l;
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    return true;
}

void ModeloDaListaDeClientes::DescartarLinhaNova()
{
    if (m_nova >= 0)
        RemoverLinha(m_nova);
}

int ModeloDaListaDeClientes::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int ModeloDaListaDeClientes::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(std::size(Grade));
}

bool ModeloDaListaDeClientes::canFetchMore(const QModelIndex &pai) const
{
    return !pai.isValid() && !m_fim && m_lista;
}

void ModeloDaListaDeClientes::fetchMore(const QModelIndex &pai)
{
    if (!canFetchMore(pai))
        return;
    QList<QVariantList> mais;
    try {
        lerChaves();
        // The page is cut from the keys, so the position advances by keys asked for, not by rows
        // returned. With 120 keys and pages of 50, m_lidas goes 50, 100, 120, and the list ends
        // there.
        mais = m_lista->Linhas(m_filtro, m_chaves.mid(m_lidas, m_tamanho));
    } catch (const Error &e) {
        // The view asks for the page as it scrolls: a failure must not leave
        // through its event, and the list ends at the rows read.
        m_fim = true;
        if (AoFalhar)
            AoFalhar(e.message());
        return;
    }
    m_lidas = int(qMin<qsizetype>(m_chaves.size(), m_lidas + m_tamanho));
    m_fim = m_lidas >= m_chaves.size();
    if (mais.isEmpty())
        return;
    beginInsertRows({}, int(m_linhas.size()), int(m_linhas.size() + mais.size() - 1));
    m_linhas << mais;
    endInsertRows();
}

// Gives a null value for a row out of range or an unknown column.
QVariant ModeloDaListaDeClientes::valor(int linha, const QString &coluna) const
{
    const int i = indiceDe(coluna);
    if (linha < 0 || linha >= m_linhas.size() || i < 0)
        return {};
    return m_linhas.at(linha).at(i);
}

Qt::ItemFlags ModeloDaListaDeClientes::flags(const QModelIndex &indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (!indice.isValid() || !m_lista)
        return f;
    const QString coluna = QString::fromLatin1(Grade[indice.column()].nome);
    // A new customer holds no main data yet to keep from a user who may add
    // customers: his row is typed whole.
    if (ListaDeClientes::EditavelNaGrade(coluna) && (indice.row() == m_nova || !m_somenteLeitura.contains(coluna)))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloDaListaDeClientes::setData(const QModelIndex &indice, const QVariant &novo, int papel)
{
    if (papel != Qt::EditRole || !indice.isValid() || indice.row() >= m_linhas.size() || !(flags(indice) & Qt::ItemIsEditable))
        return false;
    const QString coluna = QString::fromLatin1(Grade[indice.column()].nome);
    // Compared with the text shown, so leaving an editor without changing it writes nothing.
    if (novo.toString().trimmed() == data(indice, Qt::DisplayRole).toString())
        return false;
    if (indice.row() == m_nova) {
        // Held until the row is left, as its column will write it.
        try {
            m_linhas[m_nova][indiceDe(coluna)] = ListaDeClientes::ValorDaGrade(coluna, novo, true);
        } catch (const Error &e) {
            if (AoRecusar)
                AoRecusar(e.message());
            return false;
        }
        m_novaDigitada = true;
        emit dataChanged(indice, indice);
        return true;
    }
    try {
        m_lista->GravarNaGrade(m_linhas.at(indice.row()), coluna, novo);
    } catch (const Error &e) {
        if (AoRecusar)
            AoRecusar(e.message());
        return false;
    }
    const int i = indiceDe(coluna);
    // The row shows what was written (trimmed, upper case where stored so).
    const QList<QVariantList> lido = m_lista->Cliente(valor(indice.row(), u"cdcli"_s).toInt(), m_filtro.tipoData);
    // Just the edited column is refreshed from the stored row; the others keep the values read
    // before.
    for (const QVariantList &l : lido)
        if (l.value(indiceDe(u"cdemp"_s)) == m_linhas.at(indice.row()).value(indiceDe(u"cdemp"_s)))
            m_linhas[indice.row()][i] = l.value(i);
    // The whole row is announced because its colour can depend on the edited cell: an N in
    // ativocli may turn every cell red.
    emit dataChanged(index(indice.row(), 0), index(indice.row(), columnCount() - 1));
    return true;
}

// Marks the heading drawn in bold; the rows are not sorted here.
void ModeloDaListaDeClientes::setColunaDeOrdem(const QString &coluna)
{
    m_ordem = coluna;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant ModeloDaListaDeClientes::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= m_linhas.size())
        return {};
    const QString coluna = QString::fromLatin1(Grade[indice.column()].nome);
    const QVariant v = valor(indice.row(), coluna);
    if (papel == Qt::DisplayRole) {
        if (coluna == u"lmtcredcli"_s)
            return Currency::fromVariant(v).toString(2);
        if (coluna == u"datacadcli"_s) {
            const QDateTime dt = v.toDateTime();
            return dt.isValid() ? dt.toString(u"dd/MM/yyyy"_s) : v.toString().left(10);
        }
        return v.toString().trimmed();
    }
    // The editor opens with the text shown, which is what setData compares against.
    if (papel == Qt::EditRole)
        return data(indice, Qt::DisplayRole);
    if (papel == Qt::ForegroundRole) {
        // Under these three date types the colour tells the group of the days count, black when
        // there is none; otherwise red marks a customer whose ativocli is N.
        const bool porDias = m_filtro.tipoData == TipoDeData::Opcao1 || m_filtro.tipoData == TipoDeData::Opcao2
                             || m_filtro.tipoData == TipoDeData::Opcao3;
        if (porDias) {
            const QVariant dias = valor(indice.row(), u"Dias"_s);
            if (dias.isNull())
                return QBrush(Qt::black);
            return QBrush(CorDoGrupo(ListaDeClientes::GrupoDaLegenda(dias.toInt())));
        }
        return QBrush(valor(indice.row(), u"ativocli"_s).toString() == u"N"_s ? Qt::red : Qt::black);
    }
    if (papel == Qt::BackgroundRole)
        return QBrush(Qt::white);
    return {};
}

QVariant ModeloDaListaDeClientes::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= int(std::size(Grade)))
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    const ColunaDaGrade &c = Grade[secao];
    if (papel == Qt::DisplayRole)
        return QString::fromUtf8(c.titulo ? c.titulo : c.nome);
    if (papel == Qt::FontRole) {
        QFont f;
        f.setBold(QString::fromLatin1(c.nome) == m_ordem);
        return f;
    }
    return {};
}

} // namespace vx::registers
