/*
 * Gives the raw rows of a paginated source model the look of the order grid. Grade fixes the
 * column order once: the constructor builds the source's columns from it and data() maps a view
 * column back to a field name through it, so both sides agree by position. Carregar hands the
 * source its query, and the source's page, totals and failure signals are relayed, the totals row
 * first turned into a typed structure. data() answers each role from raw values by field name,
 * some of which, such as Recebido and cdtpg_cx, have no column of their own.
 */
#include "sales/forms/ModeloDaConsultaDePedidos.h"

#include "core/dm/ModeloPaginado.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QFont>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

// Position and spelling both matter: data() indexes this list by view column, and the helpers
// below and data() compare the field names exactly, case included. A pair moved here moves its
// column in the source model and in the view together.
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

// The percentage pdesc_v is listed with the amounts, so it also gets two decimals and right
// alignment. LR is left out because textoDoLR formats it.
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

// A null gives an empty text, while a value that cannot be read as a moment is shown as it came
// rather than hidden.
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
    // The whole ",00" is tried first: 12,00 becomes 12, 12,50 becomes 12,5 and 12,34 stays. With
    // the single-zero test alone, 12,00 would end as 12,0.
    if (t.endsWith(u",00"_s))
        t.chop(3);
    else if (t.endsWith(u'0') && t.contains(u','))
        t.chop(1);
    return t;
}

} // namespace

namespace {

QList<ColunaDaGrade> colunasDoModelo()
{
    QList<ColunaDaGrade> colunas;
    for (const auto &[campo, titulo] : Grade)
        colunas << ColunaDaGrade{campo, titulo};
    return colunas;
}

} // namespace

ModeloDaConsultaDePedidos::ModeloDaConsultaDePedidos(TVendrixDbConnectionInfo conexao, int tamanhoDaPagina,
                                                     QObject *dono)
    : QIdentityProxyModel(dono),
      m_paginas(new ModeloPaginado(std::move(conexao), colunasDoModelo(), tamanhoDaPagina, this))
{
    // A queued connection copies its arguments through Qt's meta-type system, which has to know
    // this type by then.
    qRegisterMetaType<consulta::TotaisDaConsulta>();
    setSourceModel(m_paginas);
    connect(m_paginas, &ModeloPaginado::PaginaLida, this, &ModeloDaConsultaDePedidos::PaginaLida);
    connect(m_paginas, &ModeloPaginado::TotaisLidos, this,
            [this](const QVariantList &linha) { emit TotaisLidos(consulta::ConsultaDePedidos::TotaisDe(linha)); });
    connect(m_paginas, &ModeloPaginado::Falhou, this, &ModeloDaConsultaDePedidos::Falhou);
}

ModeloDaConsultaDePedidos::~ModeloDaConsultaDePedidos() = default;

const QList<std::pair<QString, QString>> &ModeloDaConsultaDePedidos::ColunasDaGrade()
{
    return Grade;
}

void ModeloDaConsultaDePedidos::Limpar()
{
    m_paginas->Limpar();
}

// The clause is kept for clausula(), and Limpar leaves it in place.
void ModeloDaConsultaDePedidos::Carregar(const consulta::Clausula &clausula, consulta::OrdemDaLista ordem,
                                         bool somarVendedorLoja)
{
    m_clausula = clausula;
    m_paginas->Carregar(consulta::ConsultaDePedidos::Paginada(clausula, ordem, somarVendedorLoja));
}

bool ModeloDaConsultaDePedidos::carregando() const
{
    return m_paginas->carregando();
}

bool ModeloDaConsultaDePedidos::primeiraPaginaLida() const
{
    return m_paginas->primeiraPaginaLida();
}

QVariant ModeloDaConsultaDePedidos::valor(int linha, const QString &coluna) const
{
    return m_paginas->valor(linha, coluna);
}

CoresDaLinha ModeloDaConsultaDePedidos::CoresDaSelecao(int linha, bool selecionada) const
{
    if (!selecionada)
        return {}; // the row's own colours, from data()
    const bool cancelado = valor(linha, u"status_v"_s).toString().toUpper() == u"C"_s;
    return {QColor(0, 0, 128), cancelado ? QColor(128, 128, 128) : QColor(Qt::white), false};
}

void ModeloDaConsultaDePedidos::AlterarNaLinha(int linha, const QVariantMap &colunas)
{
    m_paginas->AlterarNaLinha(linha, colunas);
}

QVariant ModeloDaConsultaDePedidos::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= Grade.size())
        return {};
    const int linha = indice.row();
    const QString &coluna = Grade[indice.column()].first;
    const QString status = valor(linha, u"status_v"_s).toString().toUpper();
    switch (papel) {
    case Qt::DisplayRole: {
        const QVariant v = valor(linha, coluna);
        // Tested before any conversion, so an absent amount shows blank and not as a formatted
        // figure.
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
    // The order of the tests is the precedence. Status C returns at once, so a cancelled order
    // stays grey even with a negative LR; for the others LR is tested last, and its red replaces
    // blue, highlight or green.
    case Qt::ForegroundRole: {
        QColor cor = Qt::black;
        if (status == u"C"_s)
            return QBrush(QColor(128, 128, 128));
        if (status == u"E"_s) {
            cor = Qt::blue;
            const QString caixa = valor(linha, u"cdtpg_cx"_s).toString().trimmed();
            // Either more than one payment or a filled cdtpg_cx that differs from cdtpg_v gives
            // the highlight. Both codes are trimmed, so padding alone is no difference, and an
            // empty cdtpg_cx keeps the plain blue.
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

} // namespace vx::sales

