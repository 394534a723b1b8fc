#include "sales/forms/ModeloDaConsultaDePedidos.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QMetaObject>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::sales {

LeitorDaConsulta::LeitorDaConsulta(TVendrixDbConnectionInfo conexao) : m_conexao(std::move(conexao)) {}

LeitorDaConsulta::~LeitorDaConsulta() = default;

void LeitorDaConsulta::Pagina(quint64 geracao, const consulta::Clausula &clausula, consulta::OrdemDaLista ordem,
                              const std::optional<consulta::ChaveDaPagina> &depois, int quantidade)
{
    try {
        emit PaginaPronta(geracao, consulta::ConsultaDePedidos(sessao()).Pagina(clausula, ordem, depois, quantidade));
    } catch (const Error &e) {
        emit Falha(geracao, e.message());
    }
}

void LeitorDaConsulta::Totais(quint64 geracao, const consulta::Clausula &clausula, bool somarLoja)
{
    try {
        emit TotaisProntos(geracao, consulta::ConsultaDePedidos(sessao()).Totais(clausula, somarLoja));
    } catch (const Error &e) {
        emit Falha(geracao, e.message());
    }
}

Session &LeitorDaConsulta::sessao()
{
    if (!m_sessao) {
        m_sessao = std::make_unique<Session>(m_conexao);
        m_sessao->open();
    }
    return *m_sessao;
}

namespace {

using consulta::ConsultaDePedidos;

const QList<std::pair<QString, QString>> Grade = {
    {u"cdemp_v"_s, u"Emp"_s},          {u"emisven_v"_s, u"Emissão"_s},    {u"horaven_v"_s, u"Hora"_s},
    {u"nrven_v"_s, u"Pedido"_s},       {u"cdcli"_s, u"Código"_s},         {u"decli"_s, u"Descrição"_s},
    {u"totpro_v"_s, u"SubTotal"_s},    {u"vdesc_v"_s, u"Desc"_s},         {u"pdesc_v"_s, u"% "_s},
    {u"totven_v"_s, u"Total"_s},       {u"LR"_s, u"LR%"_s},               {u"defpg"_s, u"Cond.Pagto"_s},
    {u"detpg"_s, u"Tipo"_s},           {u"deven"_s, u"Vendedor"_s},       {u"status_v"_s, u"ST"_s},
    {u"dtstat_v"_s, u"Data Status"_s}, {u"vlr_Acresc"_s, u"Acréscimo"_s}, {u"vlr_entrada"_s, u"Entrada"_s},
    {u"codusu_v"_s, u"Usuário"_s},     {u"nrpedcli_v"_s, u"O.C"_s},       {u"obsven_v"_s, u"Observações"_s},
    {u"nrnfven_v"_s, u"CF / NF"_s},    {u"emisnf_v"_s, u"Emissão NF"_s},  {u"codcx"_s, u"Caixa"_s},
    {u"dtefetiv"_s, u"Efetivação"_s},  {u"tpent"_s, u"Tipo Entrega"_s},   {u"nrrom_v"_s, u"Romaneio"_s},
};

bool dinheiro(const QString &c)
{
    static const QStringList colunas = {u"totpro_v"_s, u"vdesc_v"_s, u"pdesc_v"_s, u"totven_v"_s,
                                        u"vlr_Acresc"_s, u"vlr_entrada"_s};
    return colunas.contains(c);
}

bool ehData(const QString &c)
{
    static const QStringList colunas = {u"emisven_v"_s, u"dtstat_v"_s, u"emisnf_v"_s, u"dtefetiv"_s};
    return colunas.contains(c);
}

QString textoDaData(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QDateTime d = consulta::MomentoDoBanco(v);
    return d.isValid() ? d.date().toString(u"dd/MM/yyyy"_s) : v.toString();
}

QString textoDoLR(const QVariant &v)
{
    // "0.##": up to two decimals, none when whole.
    QString t = Currency::fromVariant(v).roundedHalfAwayFromZero(2).toString(2, false);
    if (t.endsWith(u",00"_s))
        t.chop(3);
    else if (t.endsWith(u'0') && t.contains(u','))
        t.chop(1);
    return t;
}

} // namespace

ModeloDaConsultaDePedidos::ModeloDaConsultaDePedidos(TVendrixDbConnectionInfo conexao, int tamanhoDaPagina,
                                                     QObject *dono)
    : QAbstractTableModel(dono), m_tamanho(tamanhoDaPagina)
{
    qRegisterMetaType<QList<QVariantList>>();
    qRegisterMetaType<consulta::TotaisDaConsulta>();
    m_leitor = new LeitorDaConsulta(std::move(conexao));
    m_leitor->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_leitor, &QObject::deleteLater);
    connect(m_leitor, &LeitorDaConsulta::PaginaPronta, this, &ModeloDaConsultaDePedidos::receberPagina);
    connect(m_leitor, &LeitorDaConsulta::TotaisProntos, this, &ModeloDaConsultaDePedidos::receberTotais);
    connect(m_leitor, &LeitorDaConsulta::Falha, this, &ModeloDaConsultaDePedidos::receberFalha);
    m_thread.setObjectName(u"ConsultaDePedidos"_s);
    m_thread.start();
}

ModeloDaConsultaDePedidos::~ModeloDaConsultaDePedidos()
{
    m_thread.quit();
    m_thread.wait();
}

const QList<std::pair<QString, QString>> &ModeloDaConsultaDePedidos::ColunasDaGrade()
{
    return Grade;
}

void ModeloDaConsultaDePedidos::Limpar()
{
    ++m_geracao;
    beginResetModel();
    m_linhas.clear();
    m_fim = true;
    m_pedindo = false;
    m_primeiraLida = false;
    endResetModel();
}

void ModeloDaConsultaDePedidos::Carregar(const consulta::Clausula &clausula, consulta::OrdemDaLista ordem,
                                         bool somarVendedorLoja)
{
    Limpar();
    m_clausula = clausula;
    m_ordem = ordem;
    m_somarLoja = somarVendedorLoja;
    m_fim = false;
    m_totaisPedidos = false;
    pedirPagina();
}

void ModeloDaConsultaDePedidos::pedirPagina()
{
    if (m_pedindo || m_fim)
        return;
    m_pedindo = true;
    std::optional<consulta::ChaveDaPagina> depois;
    if (!m_linhas.isEmpty())
        depois = ConsultaDePedidos::ChaveDe(m_linhas.last(), m_ordem);
    const quint64 geracao = m_geracao;
    const consulta::Clausula clausula = m_clausula;
    const consulta::OrdemDaLista ordem = m_ordem;
    const int quantidade = m_tamanho;
    LeitorDaConsulta *leitor = m_leitor;
    QMetaObject::invokeMethod(m_leitor, [=] { leitor->Pagina(geracao, clausula, ordem, depois, quantidade); },
                              Qt::QueuedConnection);
}

void ModeloDaConsultaDePedidos::receberPagina(quint64 geracao, const QList<QVariantList> &linhas)
{
    if (geracao != m_geracao)
        return;
    m_pedindo = false;
    m_fim = linhas.size() < m_tamanho;
    if (!linhas.isEmpty()) {
        beginInsertRows({}, int(m_linhas.size()), int(m_linhas.size() + linhas.size() - 1));
        m_linhas += linhas;
        endInsertRows();
    }
    const bool primeira = !m_primeiraLida;
    m_primeiraLida = true;
    if (primeira && !m_totaisPedidos) {
        m_totaisPedidos = true;
        const consulta::Clausula clausula = m_clausula;
        const bool somar = m_somarLoja;
        LeitorDaConsulta *leitor = m_leitor;
        QMetaObject::invokeMethod(m_leitor, [=] { leitor->Totais(geracao, clausula, somar); }, Qt::QueuedConnection);
    }
    emit PaginaLida();
}

void ModeloDaConsultaDePedidos::receberTotais(quint64 geracao, const consulta::TotaisDaConsulta &totais)
{
    if (geracao == m_geracao)
        emit TotaisLidos(totais);
}

void ModeloDaConsultaDePedidos::receberFalha(quint64 geracao, const QString &mensagem)
{
    if (geracao != m_geracao)
        return;
    m_pedindo = false;
    m_fim = true;
    emit Falhou(mensagem);
}

int ModeloDaConsultaDePedidos::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int ModeloDaConsultaDePedidos::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(Grade.size());
}

QVariant ModeloDaConsultaDePedidos::valor(int linha, const QString &coluna) const
{
    if (linha < 0 || linha >= m_linhas.size())
        return {};
    return m_linhas[linha].value(ConsultaDePedidos::Coluna(coluna));
}

QVariant ModeloDaConsultaDePedidos::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= m_linhas.size() || indice.column() >= Grade.size())
        return {};
    const int linha = indice.row();
    const QString &coluna = Grade[indice.column()].first;
    const QString status = valor(linha, u"status_v"_s).toString().toUpper();
    switch (papel) {
    case Qt::DisplayRole: {
        const QVariant v = valor(linha, coluna);
        if (v.isNull())
            return QString();
        if (dinheiro(coluna))
            return Currency::fromVariant(v).toString(2, true);
        if (coluna == u"LR"_s)
            return textoDoLR(v);
        if (ehData(coluna))
            return textoDaData(v);
        return v.toString();
    }
    case Qt::TextAlignmentRole:
        if (dinheiro(coluna) || coluna == u"LR"_s)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::BackgroundRole:
        // Stripes by record number, counted from 1.
        return (linha + 1) % 2 ? QBrush(Qt::white) : QBrush(QColor(239, 239, 239));
    case Qt::ForegroundRole: {
        QColor cor = Qt::black;
        if (status == u"C"_s)
            return QBrush(QColor(128, 128, 128));
        if (status == u"E"_s) {
            cor = Qt::blue;
            const QString caixa = valor(linha, u"cdtpg_cx"_s).toString().trimmed();
            if (valor(linha, u"QtdePagamentos"_s).toInt() > 1 ||
                (!caixa.isEmpty() && caixa != valor(linha, u"cdtpg_v"_s).toString().trimmed()))
                cor = QColor(0, 120, 215); // the system's highlight
        } else if (status == u"A"_s && Currency::fromVariant(valor(linha, u"Recebido"_s)) > Currency()) {
            cor = QColor(0, 128, 0);
        }
        if (Currency::fromVariant(valor(linha, u"LR"_s)).isNegative())
            cor = Qt::red;
        return QBrush(cor);
    }
    case Qt::FontRole:
        if (valor(linha, u"TrocReq"_s).toString() == u"S"_s) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

QVariant ModeloDaConsultaDePedidos::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < Grade.size())
        return Grade[secao].second;
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

bool ModeloDaConsultaDePedidos::canFetchMore(const QModelIndex &pai) const
{
    return !pai.isValid() && !m_fim && !m_pedindo;
}

void ModeloDaConsultaDePedidos::fetchMore(const QModelIndex &pai)
{
    if (!pai.isValid())
        pedirPagina();
}

} // namespace vx::sales

