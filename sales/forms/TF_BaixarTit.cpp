#include "sales/forms/TF_BaixarTit.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/orm/SimpleDAO.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "sales/forms/TelasDoCaixa.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

using namespace ui::controles;

// The grid's columns; the key and the boleto number are hidden.
enum Coluna { ColAutocod, ColNrtit, ColSeqtit, ColNossonumero, ColCdcli, ColDecli, ColVentit, ColValtit, Colunas };

QTableWidgetItem *celula(const QString &texto, bool editavel = false)
{
    auto *i = new QTableWidgetItem(texto);
    if (!editavel)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

} // namespace

TF_BaixarTit::TF_BaixarTit(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"F_BaixarTit"_s);
    setWindowTitle(u"Baixar títulos no caixa"_s);
    setWindowFlag(Qt::FramelessWindowHint);
    resize(800, 407);
    montarTela();
}

void TF_BaixarTit::montarTela()
{
    const TStyles &estilo = m_contexto.EstiloAtual();
    auto *lay = new QVBoxLayout(this);
    auto *titulo = new QLabel(u"Baixa de Títulos"_s, this);
    titulo->setAlignment(Qt::AlignCenter);
    lay->addWidget(titulo);

    auto *filtros = new QGridLayout;
    edtCliente = campo(this, "edtCliente");
    btnPesqCli = botao(this, "btnPesqCli", u"F2"_s);
    stDecli = new QLabel(u"..."_s, this);
    stDecli->setObjectName(u"stDecli"_s);
    edtNossonumero = campo(this, "edtNossonumero");
    edtTitulo = campo(this, "edtTitulo");
    edtParcela = campo(this, "edtParcela");
    ini = campo(this, "ini");
    fin = campo(this, "fin");
    ini->setInputMask(u"99/99/9999"_s);
    fin->setInputMask(u"99/99/9999"_s);
    edtCodigodeBarras = campo(this, "edtCodigodeBarras");
    btnConsultar = botao(this, "btnConsultar", u"Consultar"_s);
    filtros->addWidget(new QLabel(u"Cliente"_s, this), 0, 0);
    filtros->addWidget(edtCliente, 0, 1);
    filtros->addWidget(btnPesqCli, 0, 2);
    filtros->addWidget(stDecli, 0, 3, 1, 3);
    filtros->addWidget(new QLabel(u"Nosso número"_s, this), 1, 0);
    filtros->addWidget(edtNossonumero, 1, 1);
    filtros->addWidget(new QLabel(u"Título"_s, this), 1, 2);
    filtros->addWidget(edtTitulo, 1, 3);
    filtros->addWidget(new QLabel(u"Parcela"_s, this), 1, 4);
    filtros->addWidget(edtParcela, 1, 5);
    filtros->addWidget(new QLabel(u"Vencimento"_s, this), 2, 0);
    filtros->addWidget(ini, 2, 1);
    filtros->addWidget(new QLabel(u"até"_s, this), 2, 2);
    filtros->addWidget(fin, 2, 3);
    filtros->addWidget(new QLabel(u"Código de Barras"_s, this), 3, 0);
    filtros->addWidget(edtCodigodeBarras, 3, 1, 1, 3);
    filtros->addWidget(btnConsultar, 3, 5);
    lay->addLayout(filtros);

    DBGrid1 = new QTableWidget(0, Colunas, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels(
        {u"autocod"_s, u"Título"_s, u"Parcela"_s, u"nossonumero"_s, u"Código"_s, u"Cliente"_s, u"Vencimento"_s,
         u"Valor"_s});
    DBGrid1->setColumnHidden(ColAutocod, true);
    DBGrid1->setColumnHidden(ColNossonumero, true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    DBGrid1->horizontalHeader()->setSectionResizeMode(ColDecli, QHeaderView::Stretch);
    lay->addWidget(DBGrid1, 1);

    auto *botoes = new QHBoxLayout;
    btnConfirmar = botao(this, "btnConfirmar", u"&Confirmar"_s);
    btnCancelar = botao(this, "btnCancelar", u"Cance&lar"_s);
    botoes->addStretch();
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);
    lay->addLayout(botoes);

    if (estilo.BackgroundColor.isValid()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, estilo.BackgroundColor);
        setPalette(p);
        setAutoFillBackground(true);
    }
    AplicaEstiloNasGrades(this);

    edtCliente->installEventFilter(this);
    // Enter goes from box to box past the customer's lookup button, the
    // barcode's to "Consultar"; in the grid it takes the title.
    ui::TeclasDaTela::de(this)
        .enterAvanca({edtCliente, edtNossonumero, edtTitulo, edtParcela, ini, fin, edtCodigodeBarras})
        .enterPassa({btnPesqCli})
        .somenteDigitos(edtCliente, MensagemSomenteNumeros())
        .somenteDigitos(edtNossonumero, MensagemSomenteNumeros())
        .somenteDigitos(edtCodigodeBarras, MensagemSomenteNumeros())
        .enterFaz(DBGrid1, [this] {
            btnConfirmarClick();
            return false;
        });
    connect(btnPesqCli, &QPushButton::clicked, this, &TF_BaixarTit::btnPesqCliClick);
    connect(btnConsultar, &QPushButton::clicked, this, &TF_BaixarTit::btnConsultarClick);
    connect(btnConfirmar, &QPushButton::clicked, this, &TF_BaixarTit::btnConfirmarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_BaixarTit::preparar(const TT_CXABE &vT_CXABE)
{
    m_caixa = vT_CXABE;
    m_resultado = {};
    show();
}

TituloEscolhido TF_BaixarTit::execute(const TT_CXABE &vT_CXABE)
{
    m_caixa = vT_CXABE;
    m_resultado = {};
    exec();
    return m_resultado;
}

void TF_BaixarTit::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    ini->setText(hoje);
    fin->setText(hoje);
    edtCliente->setFocus();
}

bool TF_BaixarTit::eventFilter(QObject *o, QEvent *e)
{
    if (o == edtCliente && e->type() == QEvent::FocusOut)
        edtClienteExit();
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    if (o == edtCliente && k->key() == Qt::Key_F2) {
        btnPesqCliClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TF_BaixarTit::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        m_resultado = {};
        reject();
        return;
    }
    // Enter does not press a default button here: each box says where it goes.
    if (ehEnter(e))
        return;
    QDialog::keyPressEvent(e);
}

void TF_BaixarTit::btnPesqCliClick()
{
    shell::PedidoDeConsulta p;
    p.tabela = u"t_cli"_s;
    p.campos = {u"decli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cdcli"_s, u"cdemp"_s};
    p.titulos = {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"Código"_s, u"Empresa"_s};
    p.campoRetorno = u"cdcli"_s;
    try {
        const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
        if (r.escolhido()) {
            edtCliente->setText(r.valor.trimmed());
            edtClienteExit();
        }
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    edtCliente->setFocus();
}

void TF_BaixarTit::edtClienteExit()
{
    bool ok = false;
    const int codigo = edtCliente->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    try {
        stDecli->setText(NomeDoCliente(m_contexto.DM().Conexao(), codigo));
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
}

void TF_BaixarTit::btnConsultarClick()
{
    try {
        FiltroDeTitulos f;
        f.cliente = edtCliente->text();
        f.nossoNumero = edtNossonumero->text();
        f.titulo = edtTitulo->text();
        f.parcela = edtParcela->text();
        f.codigoDeBarras = edtCodigodeBarras->text();
        // Both dates are checked before anything is searched.
        f.vencimentoDe = DataDaCaixa(ini->text(), u"Vencimento"_s);
        f.vencimentoAte = DataDaCaixa(fin->text(), u"até"_s);
        m_titulos = TitulosParaBaixar(m_contexto.DM().Conexao(), f, m_contexto.ConfigAtual().CODCONS(),
                                      m_contexto.Relogio().now().date());
    } catch (const Error &erro) {
        MensagemDoErro(erro);
        return;
    }
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(m_titulos.size()));
    for (int r = 0; r < m_titulos.size(); ++r) {
        const TituloParaBaixar &t = m_titulos.at(r);
        DBGrid1->setItem(r, ColAutocod, celula(QString::number(t.autocod)));
        DBGrid1->setItem(r, ColNrtit, celula(QString::number(t.nrtit)));
        DBGrid1->setItem(r, ColSeqtit, celula(QString::number(t.seqtit)));
        DBGrid1->setItem(r, ColNossonumero, celula(t.nossonumero));
        DBGrid1->setItem(r, ColCdcli, celula(QString::number(t.cdcli)));
        DBGrid1->setItem(r, ColDecli, celula(t.decli.left(60)));
        DBGrid1->setItem(r, ColVentit, celula(t.ventit.toString(u"dd/MM/yyyy"_s)));
        DBGrid1->setItem(r, ColValtit, celula(t.devido.toString(2), true));
    }
    if (!m_titulos.isEmpty()) {
        DBGrid1->setCurrentCell(0, ColValtit);
        DBGrid1->setFocus();
    }
}

void TF_BaixarTit::btnConfirmarClick()
{
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || linha >= DBGrid1->rowCount()) {
        accept();
        return;
    }
    // The typed amount is checked before the title is taken.
    QString texto = DBGrid1->item(linha, ColValtit)->text().trimmed();
    texto.remove(u'.');
    const std::optional<Currency> valor = Currency::parse(texto);
    if (!valor || *valor < Currency()) {
        MensagemOK(u"Informe o valor do título como um número, por exemplo 55,00."_s);
        DBGrid1->setCurrentCell(linha, ColValtit);
        return;
    }
    try {
        TT_REC titulo;
        orm::TSimpleDAO<TT_REC> dao(orm::TSimpleQuery::New(m_contexto.DM().Conexao()));
        if (!dao.findByKey(DBGrid1->item(linha, ColAutocod)->text().toInt(), titulo)) {
            MensagemOK(u"O título escolhido não foi encontrado; consulte novamente."_s);
            return;
        }
        m_resultado = {titulo, valor->roundedHalfAwayFromZero(2)};
    } catch (const Error &erro) {
        MensagemDoErro(erro);
        return;
    }
    accept();
}

} // namespace vx::sales
