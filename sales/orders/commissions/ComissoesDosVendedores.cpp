#include "sales/orders/commissions/ComissoesDosVendedores.h"

#include "core/db/Dialect.h"
#include "core/report/Context.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"

#include <QFont>
#include <QHash>
#include <QMap>
#include <QSqlQuery>

namespace vx::sales::comissoes {

namespace {

Currency dinheiro(const QVariant &v)
{
    return Currency::fromVariant(v);
}

QDate dia(const QVariant &v)
{
    return procedures::sql::dateTime(v).date();
}

QDateTime inicio(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

QDateTime fim(const QDate &d)
{
    return QDateTime(d, QTime(23, 59, 59));
}

const Currency Um = Currency::fromInt(1);

// An entry's key while the sums are made: salesperson and day.
using Chave = QPair<qint64, QDate>;

struct Somas
{
    Currency ganho, bloqueado;
};

} // namespace

ComissoesDosVendedores::ComissoesDosVendedores(Session &session, qint64 empresa, bool porAtendente, const Clock &clock)
    : m_session(session), m_empresa(empresa), m_porAtendente(porAtendente), m_clock(clock)
{
}

void ComissoesDosVendedores::Processar() const
{
    Transaction tx(m_session);
    // A second terminal's rebuild waits here until this one commits.
    if (m_session.dialect().isPostgreSQL())
        m_session.command(QStringLiteral("LOCK TABLE T_COMVEN IN SHARE ROW EXCLUSIVE MODE"));
    m_session.command(QStringLiteral("DELETE FROM T_COMVEN WHERE COALESCE(ST, '') <> 'P'"));

    const QString tituloAberto = QStringLiteral("EXISTS (SELECT 1 FROM T_REC r WHERE r.STATIT = 'A' AND r.NRVEN = "
                                                "v.NRVEN_V AND r.EMPVEN = v.CDEMP_V)");
    QMap<Chave, Somas> somas;
    if (m_porAtendente) {
        QSqlQuery q = m_session.exec(
            QStringLiteral("SELECT i.CDVEN_IV, v.DTEFETIV, i.PRECPRA_IV, i.QTDESOL_IV, i.PERDES_IV, t.PERCOM, ve.PERCREC, "
                           "CASE WHEN %1 THEN 1 ELSE 0 END FROM T_ITSVEN i "
                           "JOIN T_VENDAS v ON v.NRVEN_V = i.NRVEN_IV AND v.CDEMP_V = i.EMPVEN "
                           "LEFT JOIN T_ITENS t ON t.CDITEM = i.CDITEM_IV AND t.CDEMP = COALESCE(i.EMPITEM, 1) "
                           "LEFT JOIN T_VENDE ve ON ve.CDVEN = i.CDVEN_IV "
                           "WHERE v.STATUS_V = 'E' AND COALESCE(v.COMVEN_V, 0) <> 0 AND i.CDVEN_IV IS NOT NULL AND "
                           "COALESCE(i.MP, 'N') <> 'S' ORDER BY i.REGISTRO")
                .arg(tituloAberto));
        while (q.next()) {
            const Currency bruto = dinheiro(q.value(2)) * dinheiro(q.value(3));
            const Currency valor = bruto * (Um - dinheiro(q.value(4)) / 100) * dinheiro(q.value(5)) / 100;
            Somas &s = somas[Chave(q.value(0).toLongLong(), dia(q.value(1)))];
            s.ganho += valor;
            // A line without its discount or percentage retains nothing.
            if (q.value(7).toInt() == 1 && !q.value(4).isNull() && !q.value(5).isNull())
                s.bloqueado += valor * dinheiro(q.value(6)) / 100;
        }
    } else {
        QSqlQuery q = m_session.exec(
            QStringLiteral("SELECT v.CDVEN_V, v.DTEFETIV, v.COMVEN_V, ve.PERCREC, CASE WHEN %1 THEN 1 ELSE 0 END "
                           "FROM T_VENDAS v LEFT JOIN T_VENDE ve ON ve.CDVEN = v.CDVEN_V WHERE v.STATUS_V = 'E' AND "
                           "COALESCE(v.COMVEN_V, 0) <> 0 AND v.CDVEN_V IS NOT NULL ORDER BY v.AUTOCOD_V")
                .arg(tituloAberto));
        while (q.next()) {
            Somas &s = somas[Chave(q.value(0).toLongLong(), dia(q.value(1)))];
            const Currency comissao = dinheiro(q.value(2));
            s.ganho += comissao;
            if (q.value(4).toInt() == 1)
                s.bloqueado += comissao * dinheiro(q.value(3)) / 100;
        }
    }

    QList<QVariantList> linhas;
    const auto lancar = [&](qint64 cdven, const QDate &d, const QString &histo, const QString &st, const QString &tipo,
                            Currency valor) {
        linhas << QVariantList{m_empresa, cdven, inicio(d), histo, valor.roundedHalfAwayFromZero(2).toVariant(), st, tipo};
    };
    for (auto it = somas.cbegin(); it != somas.cend(); ++it) {
        lancar(it.key().first, it.key().second, QStringLiteral("VENDAS DO DIA"), QStringLiteral("C"),
               QStringLiteral("VE"), it->ganho);
        if (it->bloqueado.roundedHalfAwayFromZero(2) > Currency())
            lancar(it.key().first, it.key().second, QStringLiteral("SALDO BLOQUEADO"), QStringLiteral("D"),
                   QStringLiteral("VE"), it->bloqueado);
    }
    if (!m_porAtendente) {
        QMap<Chave, Currency> locacoes;
        QSqlQuery q = m_session.exec(QStringLiteral("SELECT ATENDENTE, DTPAGAMENTO, COMISSAO FROM T_LOCACAO WHERE "
                                                    "COALESCE(COMISSAO, 0) <> 0 AND STATUSLOC = 'Q' AND ATENDENTE IS "
                                                    "NOT NULL"));
        while (q.next())
            locacoes[Chave(q.value(0).toLongLong(), dia(q.value(1)))] += dinheiro(q.value(2));
        for (auto it = locacoes.cbegin(); it != locacoes.cend(); ++it)
            lancar(it.key().first, it.key().second, QStringLiteral("LOCACOES DO DIA "), QStringLiteral("C"),
                   QStringLiteral("LO"), *it);
    }
    for (const QVariantList &l : linhas)
        m_session.command(QStringLiteral("INSERT INTO T_COMVEN (CDEMP, CDVEN, DATALAN, HISTO, VALOR, ST, TIPO) VALUES "
                                         "(?, ?, ?, ?, ?, ?, ?)"),
                          l);
    tx.commit();
}

ExtratoDeComissao ComissoesDosVendedores::Consultar(const FiltroDaComissao &f) const
{
    ExtratoDeComissao e;
    if (f.ini.isValid())
        e.anterior = dinheiro(m_session.scalar(
            QStringLiteral("SELECT SUM(CASE WHEN ST = 'C' THEN VALOR WHEN ST = 'P' THEN -VALOR ELSE 0 END) FROM T_COMVEN "
                           "WHERE CDVEN = ? AND DATALAN < ?"),
            {f.cdven, inicio(f.ini)}));

    // The order's salesperson: the item's with commission by item.
    const QString doVendedor = m_porAtendente
                                   ? QStringLiteral("EXISTS (SELECT 1 FROM T_ITSVEN i WHERE i.NRVEN_IV = v.NRVEN_V AND "
                                                    "i.EMPVEN = v.CDEMP_V AND i.CDVEN_IV = ?)")
                                   : QStringLiteral("v.CDVEN_V = ?");
    QString sql = QStringLiteral("SELECT c.AUTOCOD, c.CDEMP, c.CDVEN, c.DATALAN, c.HISTO, c.ST, c.TIPO, c.VALOR FROM "
                                 "T_COMVEN c WHERE c.CDVEN = ?");
    QVariantList valores{f.cdven};
    if (f.ini.isValid()) {
        sql += QStringLiteral(" AND c.DATALAN >= ?");
        valores << inicio(f.ini);
    }
    if (f.fin.isValid()) {
        sql += QStringLiteral(" AND c.DATALAN <= ?");
        valores << fim(f.fin);
    }
    QDate diaDoPedido;
    if (f.pedido > 0) {
        QSqlQuery d = m_session.exec(
            QStringLiteral("SELECT MAX(v.DTEFETIV) FROM T_VENDAS v WHERE v.NRVEN_V = ? AND ") + doVendedor,
            {f.pedido, f.cdven});
        if (d.next())
            diaDoPedido = dia(d.value(0));
        // Not this salesperson's order: no entry.
        sql += QStringLiteral(" AND c.DATALAN >= ? AND c.DATALAN <= ?");
        valores << (diaDoPedido.isValid() ? inicio(diaDoPedido) : QDateTime(QDate(1, 1, 2), QTime(0, 0)))
                << (diaDoPedido.isValid() ? fim(diaDoPedido) : QDateTime(QDate(1, 1, 1), QTime(0, 0)));
    }
    QSqlQuery q = m_session.exec(sql + QStringLiteral(" ORDER BY c.DATALAN, c.ST, c.AUTOCOD"), valores);
    while (q.next()) {
        LancamentoDeComissao l;
        l.autocod = q.value(0).toLongLong();
        l.cdemp = q.value(1).toLongLong();
        l.cdven = q.value(2).toLongLong();
        l.data = dia(q.value(3));
        l.histo = q.value(4).toString().trimmed();
        l.st = q.value(5).toString().trimmed();
        l.tipo = q.value(6).toString().trimmed();
        l.valor = dinheiro(q.value(7));
        e.creditos += l.credito();
        e.debitos += l.debito();
        e.lancamentos << l;
    }
    q.finish();

    if (f.ini.isValid()) {
        QString total = QStringLiteral("SELECT SUM(v.TOTVEN_V) FROM T_VENDAS v WHERE v.STATUS_V = 'E' AND ") + doVendedor
                        + QStringLiteral(" AND v.DTEFETIV >= ?");
        QVariantList t{f.cdven, inicio(f.ini)};
        if (f.fin.isValid()) {
            total += QStringLiteral(" AND v.DTEFETIV <= ?");
            t << fim(f.fin);
        }
        if (f.pedido > 0) {
            total += QStringLiteral(" AND v.NRVEN_V = ?");
            t << f.pedido;
        }
        e.totalDeVendas = dinheiro(m_session.scalar(total, t));
    }
    return e;
}

qint64 ComissoesDosVendedores::Pagar(qint64 cdven, const QDate &data, const QString &historico, Currency valor) const
{
    if (cdven <= 0)
        throw Error(QStringLiteral("Escolha o vendedor do pagamento."));
    if (!data.isValid())
        throw Error(QStringLiteral("Data inválida"));
    if (valor <= Currency())
        throw Error(QStringLiteral("Informe o valor do pagamento."));
    Transaction tx(m_session);
    m_session.command(QStringLiteral("INSERT INTO T_COMVEN (CDEMP, CDVEN, DATALAN, HISTO, VALOR, ST, TIPO) VALUES "
                                     "(?, ?, ?, ?, ?, 'P', '')"),
                      {m_empresa, cdven, inicio(data), historico.trimmed().left(40), valor.toVariant()});
    const qint64 autocod = m_session.scalar(QStringLiteral("SELECT MAX(AUTOCOD) FROM T_COMVEN WHERE CDVEN = ? AND "
                                                           "ST = 'P' AND CDEMP = ?"),
                                            {cdven, m_empresa})
                               .toLongLong();
    tx.commit();
    return autocod;
}

void ComissoesDosVendedores::Excluir(qint64 autocod) const
{
    Transaction tx(m_session);
    m_session.command(QStringLiteral("DELETE FROM T_COMVEN WHERE AUTOCOD = ? AND CDEMP = ? AND ST = 'P'"),
                      {autocod, m_empresa});
    tx.commit();
}

QList<VendaDoDia> ComissoesDosVendedores::Detalhes(qint64 cdven, const QDate &d, const QString &tipo) const
{
    const QString tituloAberto = QStringLiteral("EXISTS (SELECT 1 FROM T_REC r WHERE r.STATIT = 'A' AND r.NRVEN = "
                                                "v.NRVEN_V AND r.EMPVEN = v.CDEMP_V)");
    QList<VendaDoDia> vendas;
    const QString colunas = QStringLiteral("v.NRVEN_V, v.TOTPRO_V, v.VDESC_V, v.TOTVEN_V, f.DEFPG, t.DETPG, ");
    const QString juncoes = QStringLiteral(" LEFT JOIN T_FPGTO f ON f.CDFPG = v.CDFPG_V LEFT JOIN T_TPGTO t ON "
                                           "t.CDTPG = v.CDTPG_V LEFT JOIN T_VENDE ve ON ve.CDVEN = ? ");
    QSqlQuery q;
    if (tipo == u"A") {
        q = m_session.exec(
            QStringLiteral("SELECT ") + colunas
                + QStringLiteral("v.EMISVEN_V, i.PRECPRA_IV, i.QTDESOL_IV, i.PERDES_IV, it.PERCOM, ve.PERCREC FROM "
                                 "T_VENDAS v JOIN T_ITSVEN i ON i.NRVEN_IV = v.NRVEN_V AND i.EMPVEN = v.CDEMP_V "
                                 "LEFT JOIN T_ITENS it ON it.CDITEM = i.CDITEM_IV AND it.CDEMP = COALESCE(i.EMPITEM, 1)")
                + juncoes
                + QStringLiteral("WHERE v.STATUS_V = 'E' AND i.CDVEN_IV = ? AND COALESCE(i.MP, 'N') <> 'S' AND "
                                 "v.EMISVEN_V >= ? AND v.EMISVEN_V <= ? AND ")
                + tituloAberto + QStringLiteral(" ORDER BY v.NRVEN_V, i.REGISTRO"),
            {cdven, cdven, inicio(d), fim(d)});
        while (q.next()) {
            const qint64 nr = q.value(0).toLongLong();
            if (vendas.isEmpty() || vendas.last().pedido != nr)
                vendas << VendaDoDia{dia(q.value(6)),          nr, dinheiro(q.value(1)), dinheiro(q.value(2)),
                                     dinheiro(q.value(3)),    {}, {},
                                     q.value(4).toString().trimmed(), q.value(5).toString().trimmed()};
            const Currency c = dinheiro(q.value(7)) * dinheiro(q.value(8)) * (Um - dinheiro(q.value(9)) / 100)
                               * dinheiro(q.value(10)) / 100;
            vendas.last().comissao += c;
            vendas.last().bloqueado += c * dinheiro(q.value(11)) / 100;
        }
    } else {
        q = m_session.exec(QStringLiteral("SELECT ") + colunas
                               + QStringLiteral("v.DTEFETIV, v.COMVEN_V, ve.PERCREC FROM T_VENDAS v") + juncoes
                               + QStringLiteral("WHERE v.STATUS_V = 'E' AND v.CDVEN_V = ? AND v.DTEFETIV >= ? AND "
                                                "v.DTEFETIV <= ?")
                               + (tipo == u"D" ? QStringLiteral(" AND ") + tituloAberto : QString())
                               + QStringLiteral(" ORDER BY v.NRVEN_V"),
                           {cdven, cdven, inicio(d), fim(d)});
        while (q.next()) {
            const Currency c = dinheiro(q.value(7));
            vendas << VendaDoDia{dia(q.value(6)), q.value(0).toLongLong(), dinheiro(q.value(1)), dinheiro(q.value(2)),
                                 dinheiro(q.value(3)), c, tipo == u"D" ? c * dinheiro(q.value(8)) / 100 : Currency(),
                                 q.value(4).toString().trimmed(), q.value(5).toString().trimmed()};
        }
    }
    for (VendaDoDia &v : vendas) {
        v.comissao = v.comissao.roundedHalfAwayFromZero(2);
        v.bloqueado = v.bloqueado.roundedHalfAwayFromZero(2);
    }
    return vendas;
}

QStringList ComissoesDosVendedores::Recibo(const QString &valor, const QString &vendedor, const QString &historico,
                                           const QDate &data, const QDateTime &emissao, const QString &usuario)
{
    QStringList l;
    l << QStringLiteral("\x0f\x0e     RECIBO DE COMISSAO R$: ") + valor + QChar(0x12) << QStringLiteral("\x1b\x12") << QString()
      << QString() << QString() << QStringLiteral("      Vendedor : ") + vendedor << QString() << QString() << QString()
      << QStringLiteral("      Referente: ") + historico
      << QStringLiteral("      Data     : ") + data.toString(QStringLiteral("dd/MM/yyyy"))
      << QStringLiteral("      Emissao  : ") + emissao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
      << QStringLiteral("      Usuario  : ") + usuario;
    for (int k = 0; k < 4; ++k)
        l << QString();
    l << QStringLiteral("      Autorizacao:_____________________    Vendedor:________________________  ");
    for (int k = 0; k < 7; ++k)
        l << QString();
    return l;
}

std::unique_ptr<report::Report> MontarExtratoDeComissao(const ExtratoDeComissao &e, const QString &vendedor,
                                                        const QString &periodo)
{
    using namespace report;
    auto r = std::make_unique<Report>(PageSetup::custom({215.9, 279.4}).setMargins(10, 10, 10, 10));
    r->info().title = QStringLiteral("Extrato de Comissão");
    auto dados = std::make_shared<TableDataSource>(
        QStringList{QStringLiteral("data"), QStringLiteral("histo"), QStringLiteral("cre"), QStringLiteral("deb")});
    for (const LancamentoDeComissao &l : e.lancamentos)
        dados->addRow({l.data.toString(QStringLiteral("dd/MM/yy")), l.histo,
                       l.credito() != Currency() ? l.credito().toString(2) : QString(),
                       l.debito() != Currency() ? l.debito().toString(2) : QString()});
    r->setDataSource(dados);
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPointSize(12);
    titulo.setBold(true);
    QFont corpo(QStringLiteral("Arial"));
    corpo.setPointSize(8);
    Band &cab = r->addBand(BandKind::PageHeader, QStringLiteral("cabecalho"), 30);
    cab.addLabel({0, 0, 120, 7}, QStringLiteral("Extrato de Comissão")).setFont(titulo);
    cab.addLabel({150, 0, 45, 5}, pageText(QStringLiteral("Página# %1"))).setFont(corpo).setAlignment(Qt::AlignRight);
    cab.addLabel({0, 8, 195, 5}, QStringLiteral("Vendedor ") + vendedor).setFont(corpo);
    cab.addLabel({0, 13, 195, 5}, QStringLiteral("Período ") + periodo).setFont(corpo);
    cab.addLabel({0, 18, 195, 5},
                 QStringLiteral("Vendas Efetivadas no Período: R$ ") + e.totalDeVendas.toString(2))
        .setFont(corpo);
    const struct
    {
        const char *titulo, *campo;
        double x, w;
        bool direita;
    } colunas[] = {{"Data", "data", 0, 20, false},
                   {"Histórico", "histo", 22, 100, false},
                   {"Crédito", "cre", 125, 30, true},
                   {"Débito", "deb", 160, 30, true}};
    Band &det = r->addBand(BandKind::Detail, QStringLiteral("detalhe"), 5);
    for (const auto &c : colunas) {
        cab.addLabel({c.x, 24, c.w, 5}, QString::fromUtf8(c.titulo))
            .setFont(corpo)
            .setAlignment(c.direita ? Qt::AlignRight : Qt::AlignLeft);
        det.addLabel({c.x, 0, c.w, 5}, field(QString::fromLatin1(c.campo)))
            .setFont(corpo)
            .setAlignment(c.direita ? Qt::AlignRight : Qt::AlignLeft);
    }
    Band &sum = r->addBand(BandKind::Summary, QStringLiteral("totais"), 32);
    const QList<QPair<QString, Currency>> linhas{{QStringLiteral("Créditos"), e.creditos},
                                                 {QStringLiteral("Débitos"), e.debitos},
                                                 {QStringLiteral("Saldo no Período"), e.periodo()},
                                                 {QStringLiteral("Saldo Anterior"), e.anterior},
                                                 {QStringLiteral("Saldo Atual"), e.atual()}};
    sum.addLabel({0, 1, 80, 5}, QStringLiteral("Apuração no Período")).setFont(corpo);
    double y = 6;
    for (const auto &[rotulo, valor] : linhas) {
        sum.addLabel({100, y, 50, 5}, rotulo).setFont(corpo);
        sum.addLabel({150, y, 40, 5}, valor.toString(2)).setFont(corpo).setAlignment(Qt::AlignRight);
        y += 5;
    }
    return r;
}

} // namespace vx::sales::comissoes
