#include "finance/forms/Tf_ConsFatCaixa.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/DialogService.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

Tf_ConsFatCaixa::Tf_ConsFatCaixa(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_ConsFatCaixa"_s);
    setWindowTitle(u"Caixa - Mapa de Vendas"_s);
    cbcaixa = Combo(this, "cbcaixa");
    cbven = Combo(this, "cbven");
    cond = Combo(this, "cond");
    cbfpg = Combo(this, "cbfpg");
    CheckBox1 = new QCheckBox(u"Não mostrar cancelados"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setChecked(true);
    cbcupon = new QCheckBox(u"Mostrar apenas cupom"_s, this);
    cbcupon->setObjectName(u"cbcupon"_s);
    BitBtn1 = Botao(this, "BitBtn1", u"Visualizar"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Excel"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Fechar"_s);
    auto *f = new QFormLayout;
    f->addRow(u"Nº Caixa"_s, cbcaixa);
    f->addRow(u"Vendedor"_s, cbven);
    f->addRow(u"Cond.Pagto"_s, cond);
    f->addRow(u"Tipo Pagto"_s, cbfpg);
    f->addRow(QString(), CheckBox1);
    f->addRow(QString(), cbcupon);
    auto *b = new QHBoxLayout;
    b->addStretch();
    for (QPushButton *x : {BitBtn1, BitBtn3, BitBtn2})
        b->addWidget(x);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addLayout(b);
    EnterPassaAoProximo(this);
    connect(cbcaixa, &QComboBox::currentIndexChanged, this, &Tf_ConsFatCaixa::caixaEscolhido);
    // The lists are read again each time they drop down.
    EncherAoAbrir(cbven, [this] { encherVendedores(); });
    EncherAoAbrir(cond, [this] { encherCondicoes(); });
    EncherAoAbrir(cbfpg, [this] { encherTipos(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(false); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn1Click(true); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_ConsFatCaixa::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_mostrado)
        return;
    m_mostrado = true;
    Session &s = m_contexto.DM().Conexao();
    encherCondicoes();
    QSqlQuery q = s.exec(u"SELECT CODABE, CODUSU, DATABE, CODEMP FROM T_CXABE ORDER BY CODABE DESC, CODEMP"_s);
    QSignalBlocker bloqueio(cbcaixa);
    while (q.next())
        cbcaixa->addItem(u"%1 - %2 - %3"_s.arg(q.value(0).toInt(), 5, 10, QLatin1Char('0'))
                             .arg(q.value(1).toString().trimmed(),
                                  procedures::sql::dateTime(q.value(2)).toString(u"dd/MM/yyyy"_s)),
                         QVariantList{q.value(0).toInt(), q.value(3).toInt()});
    q.finish();
    cbcaixa->setCurrentIndex(cbcaixa->count() > 0 ? 0 : -1);
    caixaEscolhido();
}

void Tf_ConsFatCaixa::caixaEscolhido()
{
    encherVendedores();
    encherTipos();
}

void Tf_ConsFatCaixa::encherVendedores()
{
    const QVariantList chave = cbcaixa->currentData().toList();
    const QVariantList valores{chave.value(0), chave.value(1), chave.value(0), chave.value(1)};
    Session &s = m_contexto.DM().Conexao();
    EncherComboComCodigo(
        cbven, s,
        u"SELECT E.CDVEN, E.DEVEN FROM T_VENDE E WHERE TRIM(COALESCE(E.DEVEN, '')) <> '' AND ("
        "EXISTS (SELECT 1 FROM T_PGCAIXA P JOIN T_VENDAS V ON V.NRVEN_V = P.NRVEN AND V.CDEMP_V = P.EMPVEN "
        "WHERE P.NRCX = ? AND P.CDEMP = ? AND P.TIPO = 'V' AND V.CDVEN_V = E.CDVEN) OR "
        "EXISTS (SELECT 1 FROM T_PGCAIXA P JOIN T_LOCACAO L ON L.AUTOCOD = P.NRVEN "
        "WHERE P.NRCX = ? AND P.CDEMP = ? AND P.TIPO = 'L' AND L.ATENDENTE = E.CDVEN)) ORDER BY E.CDVEN"_s,
        valores);
}

void Tf_ConsFatCaixa::encherTipos()
{
    const QVariantList chave = cbcaixa->currentData().toList();
    EncherComboComCodigo(cbfpg, m_contexto.DM().Conexao(),
                         u"SELECT T.CDTPG, T.DETPG FROM T_TPGTO T WHERE TRIM(COALESCE(T.DETPG, '')) <> '' AND "
                         "EXISTS (SELECT 1 FROM T_PGCAIXA P WHERE P.NRCX = ? AND P.CDEMP = ? AND P.CDTPG = T.CDTPG) "
                         "ORDER BY T.CDTPG"_s,
                         {chave.value(0), chave.value(1)});
}

void Tf_ConsFatCaixa::encherCondicoes()
{
    EncherComboComCodigo(cond, m_contexto.DM().Conexao(),
                         u"SELECT CDFPG, DEFPG FROM T_FPGTO WHERE TRIM(COALESCE(DEFPG, '')) <> '' ORDER BY CDFPG"_s);
}

QList<LinhaDoMapa> Tf_ConsFatCaixa::Consultar()
{
    const QVariantList chave = cbcaixa->currentData().toList();
    if (chave.size() != 2)
        throw Error(u"Escolha o caixa."_s);
    FiltroDoMapa f;
    f.nrcx = chave[0].toInt();
    f.cdemp = chave[1].toInt();
    f.vendedor = CodigoEscolhido(cbven);
    f.semCancelados = CheckBox1->isChecked();
    f.condicao = CodigoEscolhido(cond);
    f.apenasCupom = cbcupon->isChecked();
    f.tipo = CodigoEscolhido(cbfpg);
    return MapaDeVendas(m_contexto.DM().Conexao(), f);
}

void Tf_ConsFatCaixa::BitBtn1Click(bool excel)
{
    try {
        const QList<LinhaDoMapa> linhas = Consultar();
        if (!excel) {
            AbrirRelatorioPdf(
                RelatorioDoMapaDeVendas(linhas, m_contexto.EmpresaAtual().DEEMP().trimmed(), cbcaixa->currentText())
                    ->build());
            return;
        }
        QStandardItemModel modelo(0, 10);
        modelo.setHorizontalHeaderLabels({u"Pedido"_s, u"Emissão"_s, u"Data Caixa"_s, u"Cliente"_s, u"Tipo"_s,
                                          u"Condição"_s, u"Nr. Caixa"_s, u"ST"_s, u"TP"_s, u"NovoTotal"_s});
        for (const LinhaDoMapa &l : linhas) {
            const std::optional<Currency> novo = l.novoTotal();
            QList<QStandardItem *> c;
            for (const QString &t : {QString::number(l.nrven), l.emissao.toString(u"dd/MM/yyyy"_s),
                                     l.databe.toString(u"dd/MM/yyyy"_s), l.decli, l.detpg, l.defpg,
                                     QString::number(l.nrcx), l.status, l.tpven, novo ? novo->toString(2) : QString()})
                c << new QStandardItem(t);
            modelo.appendRow(c);
        }
        m_contexto.Dialogos().ExportarDados(modelo, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::finance::forms
