/*
 * Gathers the criteria for a product search and has MontarFiltro turn them into m_filtro, which
 * holds a new result only after the dialog was accepted. The constructor builds the form and loads
 * the companies, while the groups are read whenever their list is about to open. cdgru carries the
 * group codes index for index with ComboBox1. eventFilter and the Enter rules share FStartTime to
 * tell a barcode reader from typing, and F4 leads to the confirm button from any control.
 */
#include "stock/forms/TF_FiltroLupa.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"
#include "stock/products/ConsultasDoCadastroDeProdutos.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/products/CriteriosDoFiltro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace vx::stock {

TF_FiltroLupa::TF_FiltroLupa(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_ctx(contexto)
{
    setObjectName(u"F_FiltroLupa"_s);
    setWindowTitle(u"Filtro de Produtos"_s);
    FundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    Panel1 = ui::controles::faixa(this, "Panel1", contexto.EstiloAtual().SecondaryColor);
    auto *titulo = new QHBoxLayout(Panel1);
    titulo->addWidget(new QLabel(u"Filtro de Produtos"_s, Panel1));
    raiz->addWidget(Panel1);
    auto *f = new QFormLayout;
    raiz->addLayout(f);
    auto caixa = [this](const char *nome) {
        QLineEdit *e = ui::controles::campoObservado(this, nome);
        registers::EmMaiusculas(e);
        return e;
    };
    Edit1 = caixa("Edit1");
    f->addRow(u"Código"_s, Edit1);
    edtDescricao = caixa("edtDescricao");
    f->addRow(u"Descrição"_s, edtDescricao);
    Edit3 = caixa("Edit3");
    f->addRow(u"Fabricante"_s, Edit3);
    auto *grupos = new ui::ListaAoAbrir(this);
    // The groups are read by this function, not at construction. Until then the box holds just the
    // blank entry added at the end of the constructor.
    grupos->antes = [this] { ComboBox1DropDown(); };
    ComboBox1 = grupos;
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->installEventFilter(this);
    f->addRow(u"Grupo"_s, ComboBox1);
    Edit4 = caixa("Edit4");
    auto *forn = new QHBoxLayout;
    forn->addWidget(Edit4, 1);
    btnFornecedor = registers::BotaoDaBarra(this, forn, "btnFornecedor", u"F2"_s);
    // A lookup button, not a stop of the Enter walk through the boxes.
    btnFornecedor->setFocusPolicy(Qt::NoFocus);
    connect(btnFornecedor, &QPushButton::clicked, this, &TF_FiltroLupa::pesquisarFornecedor);
    f->addRow(u"Fornecedor"_s, forn);
    Edit5 = caixa("Edit5");
    f->addRow(u"Classificação"_s, Edit5);
    Edit6 = caixa("Edit6");
    chkCST = new QCheckBox(this);
    chkCST->setObjectName(u"chkCST"_s);
    chkCST->setToolTip(u"Apenas diferente do informado."_s);
    auto *cst = new QHBoxLayout;
    cst->addWidget(Edit6, 1);
    cst->addWidget(chkCST);
    f->addRow(u"CST"_s, cst);
    Edit7 = caixa("Edit7");
    f->addRow(u"Codigo no Fab"_s, Edit7);
    Edit8 = caixa("Edit8");
    f->addRow(u"Barras:"_s, Edit8);
    CbEmbresa = new QComboBox(this);
    CbEmbresa->setObjectName(u"CbEmbresa"_s);
    CbEmbresa->installEventFilter(this);
    f->addRow(u"Da Empresa:"_s, CbEmbresa);
    ini = caixa("ini");
    ini->setInputMask(u"99/99/9999;_"_s);
    fin = caixa("fin");
    fin->setInputMask(u"99/99/9999;_"_s);
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setToolTip(u"Data de Alteração"_s);
    auto *datas = new QHBoxLayout;
    datas->addWidget(ini);
    datas->addWidget(new QLabel(u"até"_s, this));
    datas->addWidget(fin);
    datas->addWidget(CheckBox1);
    f->addRow(u"Cadastrado Em:"_s, datas);
    RadioButton1 = new QRadioButton(u"Código"_s, this);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton2 = new QRadioButton(u"Descrição"_s, this);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    RadioButton2->setChecked(true);
    auto *ordem = new QHBoxLayout;
    ordem->addWidget(RadioButton1);
    ordem->addWidget(RadioButton2);
    f->addRow(u"Ordenar por:"_s, ordem);
    auto *barra = new QHBoxLayout;
    raiz->addLayout(barra);
    btnConfirmar = registers::BotaoDaBarra(this, barra, "btnConfirmar", u"Ok (F4)"_s);
    btnSair = registers::BotaoDaBarra(this, barra, "btnSair", u"Sair"_s);
    connect(btnConfirmar, &QPushButton::clicked, this, &TF_FiltroLupa::btnConfirmarClick);
    // A barcode that came in faster than a hand types is a reader's: its
    // Enter goes straight to "Ok (F4)", as the second date's does.
    ui::TeclasDaTela::de(this)
        .enterAvanca({Edit1, edtDescricao, Edit3, ComboBox1, Edit4, Edit5, Edit6, Edit7, Edit8, ini})
        .enterFaz(Edit8,
                  [this] {
                      // FStartTime is the moment of the first key in Edit8. If that came at
                      // 10:00:00.000 and Enter at 10:00:00.080, ms is 80 and is compared with
                      // LimiteDoLeitor. With no key before Enter there is no valid start; ms then
                      // equals the limit, is not below it, and the Enter counts as typed by hand.
                      const qint64 ms =
                          FStartTime.isValid() ? FStartTime.msecsTo(m_ctx.Relogio().now()) : LimiteDoLeitor;
                      IsScanning = ms < LimiteDoLeitor;
                      // Cleared so that the next code entered without leaving the box is timed
                      // from its own first key.
                      FStartTime = QDateTime();
                      if (IsScanning)
                          btnConfirmar->setFocus();
                      // False after a reader's code, when the focus has already been placed on the
                      // button; true for a typed one.
                      return !IsScanning;
                  })
        .enterFaz(fin, [this] {
            btnConfirmar->setFocus();
            return false;
        });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);

    // The companies the logged user may use, by short name.
    CbEmbresa->addItem(QString());
    // The blank entry stays at index 0 and means no company chosen. This query has no try around
    // it, so an exception from it leaves the constructor and the dialog is not created.
    CbEmbresa->addItems(
        stock::ConsultasDoCadastroDeProdutos(m_ctx.DM().ConexaoDeConsulta()).ApelidosDasEmpresasDoUsuario(m_ctx.UsuarioAtual().CDUSU()));
    CbEmbresa->setCurrentIndex(0);
    // One code for the one blank entry, which keeps cdgru and ComboBox1 the same length from the
    // start.
    cdgru = {0};
    ComboBox1->addItem(QString());
    ComboBox1->setCurrentIndex(0);
}

void TF_FiltroLupa::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    edtDescricao->setFocus();
}

// Rebuilds the group entries and their codes together. The choice goes back to the blank entry
// each time, so opening the list drops the group selected before.
void TF_FiltroLupa::ComboBox1DropDown()
{
    // Keeps the box from sending change signals while it is being emptied and filled.
    const QSignalBlocker b(ComboBox1);
    ComboBox1->clear();
    // The 0 belongs to the blank entry. Were it missing, each group would be paired with the code
    // of the one after it.
    cdgru = {0};
    ComboBox1->addItem(QString());
    for (const stock::CodigoEDescricao &g : stock::ConsultasDoCadastroDeProdutos(m_ctx.DM().ConexaoDeConsulta()).GruposPorDescricao()) {
        ComboBox1->addItem(g.descricao.trimmed());
        cdgru << int(g.codigo);
    }
    ComboBox1->setCurrentIndex(0);
}

// Lets the user pick a supplier from a search window and writes the code, cdfor, into Edit4. If
// nothing is chosen, the box keeps its text.
void TF_FiltroLupa::pesquisarFornecedor()
{
    shell::PedidoDeConsulta pedido;
    pedido.campos = {u"defor"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s};
    pedido.titulos = {u"Nome"_s, u"CNPJ/CPF"_s, u"RG/I.E"_s, u"Codigo"_s};
    pedido.tabela = u"t_for"_s;
    pedido.campoRetorno = u"cdfor"_s;
    // Only suppliers that some product names.
    QVariantList usados;
    for (const qint64 cdfor : stock::ConsultasDoCadastroDeProdutos(m_ctx.DM().ConexaoDeConsulta()).FornecedoresDosProdutos())
        usados << int(cdfor);
    if (usados.isEmpty())
        usados << -1; // no product names a supplier: none is offered
    pedido.filtros.append({u"cdfor"_s, shell::FiltroDaConsulta::Operador::Em, usados});
    const shell::ResultadoDaConsulta r = m_ctx.Dialogos().Consultar(pedido);
    if (r.escolhido()) {
        Edit4->setText(r.valor);
        Edit4->setFocus();
    }
}

// Copies the fields as they stand into the criteria; checking them is left to MontarFiltro, whose
// error message is shown here.
void TF_FiltroLupa::btnConfirmarClick()
{
    CriteriosDoFiltro c;
    c.codigo = Edit1->text();
    c.descricao = edtDescricao->text();
    c.fabricante = Edit3->text();
    const int g = ComboBox1->currentIndex();
    // Entry 3 takes cdgru.at(3). The blank entry 0, no selection (-1) and an index past the end of
    // the codes all give 0, which stands for no group.
    c.grupo = g > 0 && g < cdgru.size() ? cdgru.at(g) : 0;
    c.fornecedor = Edit4->text();
    c.classificacao = Edit5->text();
    c.cst = Edit6->text();
    c.cstDiferente = chkCST->isChecked();
    c.codigoNoFab = Edit7->text();
    c.barras = Edit8->text();
    c.empresa = CbEmbresa->currentText();
    // Because of the input mask, a date box left blank returns "//" with the separators and not an
    // empty text. Code that reads inicio and fim has to expect that.
    c.inicio = ini->text();
    c.fim = fin->text();
    c.dataDeAlteracao = CheckBox1->isChecked();
    c.ordemPorDescricao = RadioButton2->isChecked();
    // Outside the head office's city the prices are the city's.
    const shell::SessaoDoMenu &sessao = m_ctx.Sessao();
    if (sessao.ibgeemplog != sessao.ibgematriz)
        c.codibge = sessao.ibgeemplog;
    try {
        // When this throws, m_filtro keeps its earlier value and accept is not reached, so the
        // caller never sees a half-made filter as accepted.
        m_filtro = MontarFiltro(m_ctx.DM().ConexaoDeConsulta(), c);
    } catch (const Error &e) {
        // The dialog stays open for the correction.
        MensagemDoErro(e);
        return;
    }
    accept();
}

// F4 from a check box, an order button or a button that left the key
// unused: it reaches the dialog, and goes to "Ok (F4)" from there too.
void TF_FiltroLupa::keyPressEvent(QKeyEvent *evento)
{
    // Only the plain key is taken here; F4 together with a modifier goes on to QDialog.
    if (evento->key() == Qt::Key_F4 && evento->modifiers() == Qt::NoModifier) {
        btnConfirmar->setFocus();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Sees the events of the observed boxes before they do. F4 only moves the focus to the confirm
// button and does not press it, so the filter is not built until the button itself is used.
bool TF_FiltroLupa::eventFilter(QObject *objeto, QEvent *evento)
{
    // Entering the barcode box forgets any start left from an earlier visit. Otherwise a code read
    // now would be measured from that old key and taken for slow typing. The event itself still
    // goes on to the box.
    if (objeto == Edit8 && evento->type() == QEvent::FocusIn)
        FStartTime = QDateTime();
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    if (k->key() == Qt::Key_F4) {
        btnConfirmar->setFocus();
        return true;
    }
    // The same search as the F2 button beside the box, which takes no focus of its own.
    if (objeto == Edit4 && k->key() == Qt::Key_F2) {
        pesquisarFornecedor();
        return true;
    }
    // Every key but Enter (which the keys of the screen take) starts the
    // reader's clock.
    if (objeto == Edit8 && !FStartTime.isValid())
        FStartTime = m_ctx.Relogio().now();
    // Keys not used above go on to the box. In Edit8 the first of them has just started the clock,
    // and later ones leave it alone because FStartTime is already valid.
    return QDialog::eventFilter(objeto, evento);
}

} // namespace vx::stock
