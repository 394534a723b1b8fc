/*
 * Runs the product register: loads a product by its code, lets its fields, prices and formula be
 * edited, and saves or deletes it. Controls are tied to column names in m_edits and m_marcas;
 * mostrarRegistro() fills them from m_registro and lerControles() reads them back. eventFilter()
 * turns the focus leaving a field into that field's exit method, which is how a typed code gets
 * loaded. An empty code means a new product, even over a loaded record. The formula lives apart in
 * m_formula and joins the record at the save; its grid also shows search candidates while
 * m_emBusca is set.
 */
#include "stock/forms/Tf_CadPro.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/util/Celulas.h"
#include "fiscal/nfe/envio/GruposDoDocumento.h"
#include "fiscal/nfe/envio/ProntidaoDaNFCe.h"
#include "stock/forms/TF_ReqVendas.h"
#include "stock/inventory/TextoDoEstoque.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/GuardaDeAlteracoes.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/ImagemRemota.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "core/util/VendrixHome.h"
#include "registers/forms/Controles.h"
#include "stock/forms/Tf_intitemcli.h"
#include "stock/forms/Tf_intitemfor.h"
#include "stock/forms/VisualizadoresDoProduto.h"
#include "stock/products/CalculosDoProduto.h"
#include "stock/products/ConsultasDoCadastroDeProdutos.h"
#include "stock/products/ListasDoEstoque.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// A price or quantity as the fields show it: two places at least, four when
// the value has them.
QString textoDoValor(Currency v)
{
    // Trailing zeros go until two places are left: 12,5000 becomes 12,50, 12,3450 becomes 12,345
    // and 7,0000 becomes 7,00.
    QString t = v.toString(4, false);
    while (t.endsWith(u'0') && t.indexOf(u',') >= 0 && t.size() - t.indexOf(u',') > 3)
        t.chop(1);
    return t;
}

// A quantity in its field: as many decimals as it has, none when whole, so
// that leaving the field reads back the same quantity.
QString textoDaQuantidade(Currency q)
{
    // 2,5000 becomes 2,5. With 10,0000 the loop stops at "10,", and the last test takes the comma
    // away, so the zero of the 10 itself is not touched.
    QString t = q.toString(4, false);
    while (t.endsWith(u'0') && t.contains(u','))
        t.chop(1);
    if (t.endsWith(u','))
        t.chop(1);
    return t;
}

// findData gives -1 for a value that no entry carries, and -1 clears the selection. Callers that
// want a fallback test currentIndex() afterwards.
void selecionarPorDado(QComboBox *caixa, const QVariant &dado)
{
    const int i = caixa->findData(dado);
    caixa->setCurrentIndex(i);
}

// Selects the entry of `codigo`. A code the restricted list lacks (the
// sub-group of another group, say) gets an entry of its own named by
// `nome`, so that what the row holds shows and is saved back unchanged.
void selecionarOuAcrescentar(QComboBox *caixa, int codigo, const std::function<std::optional<QString>(int)> &nome)
{
    // Code 0 belongs to the blank entry and gets nothing added. Signals are blocked just for the
    // adding; the selection below signals as usual, unless the caller has blocked the list, so
    // that a dependent list can refill. A code without a name is shown as its number.
    if (codigo != 0 && caixa->findData(codigo) < 0) {
        const QSignalBlocker b(caixa);
        caixa->addItem(nome(codigo).value_or(QString::number(codigo)).trimmed(), codigo);
    }
    selecionarPorDado(caixa, codigo);
}

// A lookup over `tabela` showing the (column, caption) pairs and returning
// `retorno`.
shell::PedidoDeConsulta consulta(const QString &tabela, const QString &retorno,
                                 const QList<std::pair<QString, QString>> &colunas)
{
    // Each pair feeds two parallel lists, so the second caption belongs to the second column.
    shell::PedidoDeConsulta p;
    p.tabela = tabela;
    p.campoRetorno = retorno;
    for (const auto &[coluna, titulo] : colunas) {
        p.campos << coluna;
        p.titulos << titulo;
    }
    return p;
}

} // namespace

// The pages come first because the connections, the lists and the key rules all reach for controls
// they create. lbAvisoNFCe must exist before preencherListas(): the first entry added to the unit
// list changes its index and so calls atualizarAvisoDaNFCe(). No record is shown here; that is
// left to FormShow().
Tf_CadPro::Tf_CadPro(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_ctx(contexto)
{
    setObjectName(u"f_CadPro"_s);
    setWindowTitle(u"Cadastro de Produtos"_s);
    auto *raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    montarPaginaInicial();
    montarPaginaFinal();
    montarFormulacao();

    lbAvisoNFCe = new QLabel(this);
    lbAvisoNFCe->setObjectName(u"lbAvisoNFCe"_s);
    lbAvisoNFCe->setWordWrap(true);
    lbAvisoNFCe->setStyleSheet(u"color: #b00000;"_s);
    lbAvisoNFCe->hide();
    raiz->addWidget(lbAvisoNFCe);
    connect(DBLookupComboBox1, &QComboBox::currentIndexChanged, this, &Tf_CadPro::atualizarAvisoDaNFCe);
    connect(cbSituacaoTrib, &QComboBox::currentIndexChanged, this, &Tf_CadPro::atualizarAvisoDaNFCe);
    connect(DBEdit15, &QLineEdit::textChanged, this, &Tf_CadPro::atualizarAvisoDaNFCe);

    // The form in the theme's background colour, its buttons on a bottom
    // panel in the secondary one.
    ui::controles::pintarFundo(this, m_ctx.EstiloAtual().BackgroundColor);
    QFrame *rodape = ui::controles::faixa(this, "pnlBotoes", m_ctx.EstiloAtual().SecondaryColor);
    raiz->addWidget(rodape);
    auto *barra = new QHBoxLayout(rodape);
    barra->setContentsMargins(4, 4, 4, 4);
    using registers::BotaoDaBarra;
    BitBtn1 = BotaoDaBarra(this, barra, "BitBtn1", u"Novo"_s);
    BitBtn2 = BotaoDaBarra(this, barra, "BitBtn2", u"Salvar"_s);
    BitBtn3 = BotaoDaBarra(this, barra, "BitBtn3", u"Excluir"_s);
    btnIntegracao = BotaoDaBarra(this, barra, "btnIntegracao", u"Clientes"_s);
    btnFornecedores = BotaoDaBarra(this, barra, "btnFornecedores", u"Fornecedores"_s);
    BitBtn5 = BotaoDaBarra(this, barra, "BitBtn5", u"&Sair"_s);
    // Where a save says it was done, without a box to close.
    lbSituacao = new QLabel(this);
    lbSituacao->setObjectName(u"lbSituacao"_s);
    barra->addWidget(lbSituacao, 1);
    // The links are made by the product's code, and m_registro.cditem is 0 until a product has
    // been loaded.
    connect(btnIntegracao, &QPushButton::clicked, this, [this] {
        if (m_registro.cditem == 0) {
            MensagemOK(u"Carregue um produto antes de integrá-lo aos clientes."_s);
            return;
        }
        Tf_intitemcli(m_ctx, m_registro.cditem, m_registro.empitem, this).exec();
    });
    // The codes under which the suppliers sell the product shown; without a
    // product there is nothing to link.
    connect(btnFornecedores, &QPushButton::clicked, this, [this] {
        if (m_registro.cditem == 0)
            return;
        Tf_intitemfor vinculos(m_ctx, this);
        vinculos.setProperty("cditem", m_registro.cditem);
        vinculos.setProperty("empitem", m_registro.empitem);
        vinculos.exec();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_CadPro::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tf_CadPro::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_CadPro::BitBtn3Click);
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
    // The comma puts both calls under the one if. On the final page the import is enabled for a
    // composite product whose prices the user may change; the title is renewed on any change of
    // page.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == TabSheet2)
            BtnImp->setVisible(true), BtnImp->setEnabled(dbChkPedComp->isChecked() && podeAlterarPrecos());
        setWindowTitle(u"%1-%2"_s.arg(DBEdit43->text(), DBEdit44->text()));
    });
    // Fills the unit, group, sub-group and family lists, once for the life of the dialog. The
    // company, complement and tax situation lists belong to FormShow().
    preencherListas();
    // Taller than a 1366×768 screen: the pages scroll, the buttons stay.
    raiz->insertWidget(0, ComRolagem(PageControl1), 1);
    CabeNaTela(this);
    m_alteracoes = new GuardaDeAlteracoes(this);
    // The code and the description searched for are typed to find something, not to change the
    // product, so they do not count as edits to be asked about.
    m_alteracoes->ignorar(DBEdit43);
    m_alteracoes->ignorar(DBEDIT17);
    declararTeclas();
    // Leaving the grid of a search (its price editor included) for another
    // control of the register returns it to the formula; a message box over
    // it is not leaving it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        // The grid's cell editor is a descendant of the grid, so going from a cell into its editor
        // is no leaving. `agora` is null when the application loses the focus, and a message box
        // has a window of its own; in both cases the search stays open.
        const auto naGrade = [this](QWidget *w) { return w && (w == DBGrid1 || DBGrid1->isAncestorOf(w)); };
        if (m_emBusca && naGrade(antes) && agora && !naGrade(agora) && agora->window() == this)
            sairDaBusca();
    });
}

// Needs the pages already built, since it walks the children of the first two. The fields of the
// formula page are named by hand.
void Tf_CadPro::declararTeclas()
{
    // Enter moves on through every control of the first two pages and the
    // formula's boxes; the IPI and the days of "Atualizar no Cliente" end at
    // "Salvar", the date of the last change goes to "Receber", and the
    // description searched for runs its search instead.
    QLineEdit *ultimaAlteracao = findChild<QLineEdit *>(u"DBEdit2"_s);
    // A spin box has a line edit inside it; the test on the parent keeps that inner editor out, so
    // each spin box is a single stop. The memo matches none of the casts and is let in by its
    // pointer. The three fields excluded by name get an enterFaz of their own below.
    QList<QWidget *> avancam;
    for (QWidget *pagina : {TabSheet1, TabSheet2})
        for (QWidget *w : pagina->findChildren<QWidget *>())
            if ((qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w)
                 || qobject_cast<QAbstractSpinBox *>(w) || w == DBMemo1)
                && w != edtDias && w != DBEdit26 && w != ultimaAlteracao
                && !qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
                avancam << w;
    avancam << DBEdit16 << DBEdit18 << DBEdit19;
    // The boxes of the formula page are not children of the two pages walked above and come in
    // through m_marcas. The test keeps a box already listed from becoming a stop twice.
    for (QCheckBox *c : m_marcas)
        if (!avancam.contains(c))
            avancam << c;
    auto &teclas = ui::TeclasDaTela::de(this)
                       .enterAvanca(avancam)
                       .enterFaz(edtDias,
                                 [this] {
                                     BitBtn2->setFocus();
                                     return false;
                                 })
                       .enterFaz(DBEdit26,
                                 [this] {
                                     BitBtn2->setFocus();
                                     return false;
                                 })
                       .enterFaz(ultimaAlteracao,
                                 [this] {
                                     DBEdit22->setFocus();
                                     return false;
                                 })
                       .enterFaz(DBEDIT17,
                                 [this] {
                                     BuscarPelaDescricao();
                                     return false;
                                 })
                       .somenteDigitos(DBEdit43, u"\nInforme somente números!"_s)
                       .decimal(DBEdit19, u"\nInforme somente números ou a vírgula!"_s);
    // m_numericos holds each field made by edit() with its flag, and those flagged take the
    // decimal rule. DBEdit19 is left out because it got the rule above with a message of its own.
    for (auto it = m_numericos.cbegin(); it != m_numericos.cend(); ++it)
        if (it.value() && it.key() != DBEdit19)
            teclas.decimal(it.key());
}

// The window's close button ends here as well, since QDialog's close event calls reject().
// Returning without calling the base keeps the dialog open.
void Tf_CadPro::reject()
{
    // Esc and "Sair" would throw away what was typed: asked first.
    if (!m_alteracoes->podeDescartar())
        return;
    QDialog::reject();
}

Tf_CadPro::~Tf_CadPro() = default;

// Creates a field and registers it, under its column when it has one and in m_numericos in either
// case. A field with a null column takes no part in mostrarRegistro() and lerControles(), so
// whoever adds one fills and reads it by hand. The event filter is what makes its exit method run.
// Keys are stored in upper case because campo() looks them up that way.
QLineEdit *Tf_CadPro::edit(QWidget *dono, const char *nome, const char *coluna, bool numerico)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->installEventFilter(this);
    if (coluna)
        m_edits.insert(QString::fromLatin1(coluna).toUpper(), e);
    m_numericos.insert(e, numerico);
    return e;
}

// The counterpart of edit() for boxes. mostrarRegistro() ticks the box when its column holds S, in
// either case of the letter, and lerControles() writes the state back through MarcaSN().
QCheckBox *Tf_CadPro::marca(QWidget *dono, const char *nome, const QString &texto, const char *coluna)
{
    auto *c = new QCheckBox(texto, dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->installEventFilter(this);
    m_marcas.insert(QString::fromLatin1(coluna).toUpper(), c);
    return c;
}

// Null when neither map knows the column. BitBtn2Click() uses it to find the field of the price
// that was refused.
QWidget *Tf_CadPro::campo(const QString &coluna) const
{
    const QString c = coluna.toUpper();
    if (m_edits.contains(c))
        return m_edits.value(c);
    if (m_marcas.contains(c))
        return m_marcas.value(c);
    return nullptr;
}

// Fields that other methods need by name are kept in members. The others are reached through
// m_edits by their column, so they need nothing here beyond the call that creates them.
void Tf_CadPro::montarPaginaInicial()
{
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(u"TabSheet1"_s);
    PageControl1->addTab(TabSheet1, u"Página inicial"_s);
    auto *f = new QFormLayout(TabSheet1);
    // With a second widget the two share a horizontal layout, in which the second one takes the
    // spare width.
    auto linha = [&](const QString &legenda, QWidget *w, QWidget *ao_lado = nullptr) {
        if (!ao_lado) {
            f->addRow(legenda, w);
            return;
        }
        auto *h = new QHBoxLayout;
        h->addWidget(w);
        h->addWidget(ao_lado, 1);
        f->addRow(legenda, h);
    };
    DBEdit43 = edit(TabSheet1, "DBEdit43", nullptr);
    // comConsulta() moves the field into a wrapper beside its lookup button, so it is the wrapper
    // that goes into the form's row. The code itself has no column: DBEdit43Exit() gives it its
    // meaning.
    linha(u"Código"_s, comConsulta(DBEdit43, consulta(u"t_itens"_s, u"cditem"_s,
                                                         {{u"deitem"_s, u"Descrição"_s},
                                                          {u"undven"_s, u"Und"_s},
                                                          {u"mrcitem"_s, u"Fabricante"_s},
                                                          {u"cditem"_s, u"Código"_s},
                                                          {u"cod_do_fab"_s, u"CódigoNF"_s},
                                                          {u"barcodeit"_s, u"Código de Barras"_s}})));
    DBEdit4 = edit(TabSheet1, "DBEdit4", "CDFOR");
    lbFornecedor = new QLabel(TabSheet1);
    lbFornecedor->setObjectName(u"lbFornecedor"_s);
    linha(u"Fornecedor"_s,
          comConsulta(DBEdit4, consulta(u"t_for"_s, u"cdfor"_s,
                                        {{u"defor"_s, u"Nome"_s},
                                         {u"Fant"_s, u"Nome Fantasia"_s},
                                         {u"cnpj_cpffor"_s, u"CNPJ/CPF"_s},
                                         {u"insc_rgfor"_s, u"RG/I.E"_s},
                                         {u"cdfor"_s, u"Código"_s},
                                         {u"cdemp"_s, u"Cdemp"_s}})),
          lbFornecedor);
    DBEdit6 = edit(TabSheet1, "DBEdit6", "EMPIT");
    lbEmpresa = new QLabel(TabSheet1);
    lbEmpresa->setObjectName(u"lbEmpresa"_s);
    linha(u"Mostrar na Empresa"_s,
          comConsulta(DBEdit6, consulta(u"t_emp"_s, u"cdemp"_s, {{u"deemp"_s, u"Empresa"_s}, {u"cdemp"_s, u"Código"_s}})),
          lbEmpresa);
    DBEdit44 = edit(TabSheet1, "DBEdit44", "DEITEM");
    DBEdit44->setMaxLength(60);
    linha(u"Descrição"_s, DBEdit44);
    DBMemo1 = new QPlainTextEdit(TabSheet1);
    DBMemo1->setObjectName(u"DBMemo1"_s);
    DBMemo1->installEventFilter(this);
    DBMemo1->setTabChangesFocus(true);
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, [this] {
        // At most 500 characters, as the column holds.
        if (DBMemo1->toPlainText().size() > 500) {
            // setPlainText() emits textChanged too; blocked, the handler does not call itself. It
            // also puts the caret at the start, and moveCursor() takes it back to where the typing
            // was going on, at the end.
            const QSignalBlocker b(DBMemo1);
            DBMemo1->setPlainText(DBMemo1->toPlainText().left(500));
            DBMemo1->moveCursor(QTextCursor::End);
        }
    });
    linha(u"Desc Faturamento"_s, DBMemo1);
    linha(u"Fabricante"_s, edit(TabSheet1, "DBEdit46", "MRCITEM"));
    DBLookupComboBox1 = new QComboBox(TabSheet1);
    DBLookupComboBox1->setObjectName(u"DBLookupComboBox1"_s);
    linha(u"Unidade"_s, DBLookupComboBox1);
    linha(u"Embalagem"_s, edit(TabSheet1, "DBEdit56", "QTEMBITEM", true));
    linha(u"Peso bruto"_s, edit(TabSheet1, "DBEdit121", "PESOBR", true));
    linha(u"Qtde. Pallet"_s, edit(TabSheet1, "DBEdit14", "QTDEPALLET", true));
    DBLookupComboBox2 = new QComboBox(TabSheet1);
    DBLookupComboBox2->setObjectName(u"DBLookupComboBox2"_s);
    linha(u"Grupo"_s, DBLookupComboBox2);
    DBLookupComboBox4 = new QComboBox(TabSheet1);
    DBLookupComboBox4->setObjectName(u"DBLookupComboBox4"_s);
    linha(u"Sub Grupo"_s, DBLookupComboBox4);
    DBLookupComboBox5 = new QComboBox(TabSheet1);
    DBLookupComboBox5->setObjectName(u"DBLookupComboBox5"_s);
    linha(u"Família"_s, DBLookupComboBox5);
    cbSituacaoTrib = new QComboBox(TabSheet1);
    cbSituacaoTrib->setObjectName(u"cbSituacaoTrib"_s);
    linha(u"Sit. Tributária"_s, cbSituacaoTrib);
    linha(u"Código Antigo"_s, edit(TabSheet1, "DBEdit7", "OLDCOD"));
    linha(u"CEST"_s, edit(TabSheet1, "DBEdit11", "CEST"));
    DBEdit15 = edit(TabSheet1, "DBEdit15", "CLASFIS");
    linha(u"Ncm"_s, comConsulta(DBEdit15, consulta(u"t_clasfis"_s, u"codcla"_s,
                                                    {{u"codcla"_s, u"NCM"_s}, {u"declas"_s, u"Descrição"_s}})));
    auto *est = new QHBoxLayout;
    est->addWidget(edit(TabSheet1, "DBEdit54", "EMINITEM", true));
    est->addWidget(new QLabel(u"Estoque Max."_s, TabSheet1));
    est->addWidget(edit(TabSheet1, "DBEdit20", "EMAXITEM", true));
    est->addWidget(marca(TabSheet1, "DBCheckBox6", QString(), "DIFESTMAX"));
    f->addRow(u"Estoque Min."_s, est);
    linha(u"Recto em"_s, edit(TabSheet1, "DBEdit5", "DIASENT"));
    // Holds either a local path or a web address; mostrarImagem() tells them apart.
    DBEdit73 = edit(TabSheet1, "DBEdit73", "LOCFOTITEM");
    auto *img = new QHBoxLayout;
    img->addWidget(DBEdit73, 1);
    btnProcurarImagem = registers::BotaoDaBarra(TabSheet1, img, "btnProcurarImagem", u"Procurar imagem"_s);
    btnVisualizarImagem = registers::BotaoDaBarra(TabSheet1, img, "btnVisualizarImagem", u"Visualizar imagem"_s);
    f->addRow(u"Arquivo Imagem"_s, img);
    connect(btnProcurarImagem, &QPushButton::clicked, this, [this] {
        // Cancelling gives an empty name, and then both the field and the picture stay as they
        // were.
        const QString arquivo = QFileDialog::getOpenFileName(this, QString(), QString(), u"png (*.png)"_s);
        if (!arquivo.isEmpty()) {
            DBEdit73->setText(arquivo);
            mostrarImagem();
        }
    });
    connect(btnVisualizarImagem, &QPushButton::clicked, this, [this] {
        // A local file is shown from itself; an address by the picture it gave.
        const QString local = DBEdit73->text().trimmed();
        TImageView v(this);
        try {
            if (!local.isEmpty() && QFileInfo::exists(local))
                v.execute(local);
            else
                v.execute(Image1->pixmap());
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });
    Image1 = new QLabel(TabSheet1);
    Image1->setObjectName(u"Image1"_s);
    // Fixed size with scaled contents: a picture of other proportions is stretched to 160 by 120
    // and does not move the layout.
    Image1->setFixedSize(160, 120);
    Image1->setScaledContents(true);
    f->addRow(Image1);
    linha(u"Código Barras"_s, edit(TabSheet1, "DBEdit65", "BARCODEIT"));
    DBEdit8 = edit(TabSheet1, "DBEdit8", "COD_DO_FAB");
    DBEdit8->setToolTip(u"Código do Produto da Nota Fiscal do Fornecedor"_s);
    linha(u"ID NF"_s, DBEdit8);
    linha(u"Código do Serviço"_s, edit(TabSheet1, "DBEdit27", "CNAE"));
    DBEdit26 = edit(TabSheet1, "DBEdit26", "PERCIPI", true);
    linha(u"IPI+"_s, DBEdit26);
    cbempcad = new QComboBox(TabSheet1);
    cbempcad->setObjectName(u"cbempcad"_s);
    linha(u"Cadastro"_s, cbempcad);
    // The complement controls are in neither map. mostrarRegistro() and lerControles() handle them
    // by name, because the group and the maximum are shown just for a record whose box is ticked.
    chkComplemento = new QCheckBox(u"Abrir popup"_s, TabSheet1);
    chkComplemento->setObjectName(u"chkComplemento"_s);
    cbGroupComp = new QComboBox(TabSheet1);
    cbGroupComp->setObjectName(u"cbGroupComp"_s);
    nbMaxComp = new QSpinBox(TabSheet1);
    nbMaxComp->setObjectName(u"nbMaxComp"_s);
    nbMaxComp->setRange(0, 999);
    auto *comp = new QHBoxLayout;
    comp->addWidget(chkComplemento);
    comp->addWidget(new QLabel(u"Grupo:"_s, TabSheet1));
    comp->addWidget(cbGroupComp, 1);
    comp->addWidget(new QLabel(u"Máx.:"_s, TabSheet1));
    comp->addWidget(nbMaxComp);
    f->addRow(u"Complemento:"_s, comp);
}

// aplicarDireitosDaPaginaFinal() switches the direct children of this page, except gbPrecos and
// BtnImp, which follow the price right. A new price field therefore belongs inside gbPrecos: put
// on the page itself, it would not follow that right.
void Tf_CadPro::montarPaginaFinal()
{
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(u"TabSheet2"_s);
    PageControl1->addTab(TabSheet2, u"Página final"_s);
    auto *v = new QVBoxLayout(TabSheet2);
    auto *marcas = new QGridLayout;
    v->addLayout(marcas);
    DBCheckBox9 = marca(TabSheet2, "DBCheckBox9", u"Aceita negativo"_s, "NEGATIVO");
    auto *complemento = marca(TabSheet2, "DBCheckBox1", u"Pedir complemento na descrição"_s, "PEDCOMPLSN");
    DBCheckBox10 = marca(TabSheet2, "DBCheckBox10", u"Disponível para venda"_s, "ATIVOSN");
    DBCheckBox10->setToolTip(u"Não mostra na tela de vendas"_s);
    DBCheckBox3 = marca(TabSheet2, "DBCheckBox3", u"Mostrar nos relatórios"_s, "ATIVOPROD");
    DBCheckBox3->setToolTip(u"Não mostra nos relatórios"_s);
    DBCheckBox4 = marca(TabSheet2, "DBCheckBox4", u"Pedir senha para vender"_s, "LIBERADOCOMSENHA");
    dbchkMatPrim = marca(TabSheet2, "dbchkMatPrim", u"Matéria Prima"_s, "MATPRIMA");
    dbChkPedComp = marca(TabSheet2, "dbChkPedComp", u"Pede Composição"_s, "ITPRODSN");
    auto *emb = marca(TabSheet2, "DBCheckBox11", u"Quantidade X Embalagem"_s, "VENDMULTEMB");
    auto *balanca = marca(TabSheet2, "DBCheckBox12", u"Não Vem da Balança"_s, "NAOVEMBALANCA");
    auto *lotes = marca(TabSheet2, "DBCheckBox13", u"Controla Lotes na Venda"_s, "ABRELOTE");
    const QList<QCheckBox *> todas{DBCheckBox9, complemento, DBCheckBox10, DBCheckBox3, DBCheckBox4,
                                   dbchkMatPrim, dbChkPedComp, emb, balanca, lotes};
    // Three to a row: the fifth box, i = 4, lands in row 1, column 1.
    for (int i = 0; i < todas.size(); ++i)
        marcas->addWidget(todas[i], i / 3, i % 3);
    // clicked and not toggled: the formula page answers to the user's click, while
    // mostrarRegistro() ticks the same boxes without calling ComposicaoClick().
    for (QCheckBox *c : {dbChkPedComp, emb, balanca, lotes})
        connect(c, &QCheckBox::clicked, this, &Tf_CadPro::ComposicaoClick);

    gbPrecos = new QGroupBox(u" Preços "_s, TabSheet2);
    gbPrecos->setObjectName(u"gbPrecos"_s);
    v->addWidget(gbPrecos);
    auto *p = new QFormLayout(gbPrecos);
    DBEdit1 = edit(gbPrecos, "DBEdit1", "VALCMP", true);
    p->addRow(u"Valor Compra"_s, DBEdit1);
    dbedit62 = edit(gbPrecos, "dbedit62", "CUSTO", true);
    p->addRow(u"Custo"_s, dbedit62);
    DBEdit3 = edit(gbPrecos, "DBEdit3", "MARGEM", true);
    p->addRow(u"Markup"_s, DBEdit3);
    DBEdit60 = edit(gbPrecos, "DBEdit60", "PRECO", true);
    p->addRow(u"Valor Venda"_s, DBEdit60);
    DBEdit61 = edit(gbPrecos, "DBEdit61", "PRECOMIN", true);
    p->addRow(u"Preço mínimo"_s, DBEdit61);
    DBEdit12 = edit(gbPrecos, "DBEdit12", "PRECOATAC", true);
    // The wholesale captions are members like their fields, because FormShow() hides or shows the
    // four together.
    lbPrecoAtacado = new QLabel(u"Preço atacado"_s, gbPrecos);
    p->addRow(lbPrecoAtacado, DBEdit12);
    DBEdit13 = edit(gbPrecos, "DBEdit13", "MARGEMATAC", true);
    lbMarkupAtacado = new QLabel(u"Markup atacado (%)"_s, gbPrecos);
    p->addRow(lbMarkupAtacado, DBEdit13);
    p->addRow(u"Comissão > Mínimo (%)"_s, edit(gbPrecos, "DBEdit59", "PERCOM", true));
    p->addRow(u"Comissão <= Mínimo (%)"_s, edit(gbPrecos, "DBEdit21", "PCOMPRCMIN", true));
    // A panel, so that the caption and its field appear and vanish in one call.
    pnValCmpMax = new QWidget(gbPrecos);
    pnValCmpMax->setObjectName(u"pnValCmpMax"_s);
    auto *mx = new QHBoxLayout(pnValCmpMax);
    mx->setContentsMargins(0, 0, 0, 0);
    mx->addWidget(new QLabel(u"Máxima Vlr. Compra"_s, pnValCmpMax));
    mx->addWidget(edit(pnValCmpMax, "DBEdit23", "VALCMPMAX", true));
    p->addRow(pnValCmpMax);

    auto *f = new QFormLayout;
    v->addLayout(f);
    lbLucroReal = new QLabel(TabSheet2);
    lbLucroReal->setObjectName(u"lbLucroReal"_s);
    f->addRow(u"Lucro Real:"_s, lbLucroReal);
    DBText1 = new QLabel(TabSheet2);
    DBText1->setObjectName(u"DBText1"_s);
    f->addRow(u"Saldo Geral"_s, DBText1);
    f->addRow(u"Observação:"_s, edit(TabSheet2, "DBEdit10", "OBSITEM"));
    // No column on purpose: a field in m_edits would be read back into the record by
    // lerControles(). mostrarRegistro() fills this one and the date of the last change by their
    // object names.
    auto *ultEnt = edit(TabSheet2, "DBEdit9", nullptr);
    ultEnt->setReadOnly(true);
    f->addRow(u"Última Entrada"_s, ultEnt);
    auto *ultAlt = edit(TabSheet2, "DBEdit2", nullptr);
    ultAlt->setReadOnly(true);
    f->addRow(u"Última Alteração:"_s, ultAlt);
    auto *servico = new QGroupBox(u"Se for um Serviço"_s, TabSheet2);
    auto *s = new QHBoxLayout(servico);
    auto *servicoSN = marca(servico, "DBCheckBox7", u"Serviço"_s, "SERVICOSN");
    connect(servicoSN, &QCheckBox::clicked, this, &Tf_CadPro::ComposicaoClick);
    s->addWidget(servicoSN);
    s->addWidget(new QLabel(u"Receber"_s, servico));
    DBEdit22 = edit(servico, "DBEdit22", "CDFPGIT");
    s->addWidget(comConsulta(DBEdit22, consulta(u"t_fpgto"_s, u"cdfpg"_s,
                                                {{u"defpg"_s, u"Descrição"_s}, {u"cdfpg"_s, u"Código"_s}})));
    lbFormaPgto = new QLabel(servico);
    lbFormaPgto->setObjectName(u"lbFormaPgto"_s);
    s->addWidget(lbFormaPgto, 1);
    v->addWidget(servico);
    gbAtualizarNoCliente = new QGroupBox(u"Atualizar no Cliente"_s, TabSheet2);
    gbAtualizarNoCliente->setObjectName(u"gbAtualizarNoCliente"_s);
    auto *a = new QHBoxLayout(gbAtualizarNoCliente);
    cbcontrole = new QComboBox(gbAtualizarNoCliente);
    cbcontrole->setObjectName(u"cbcontrole"_s);
    // Number and position must stay equal. lerControles() stores the first two characters, "02"
    // for the third entry, and mostrarRegistro() turns them into index 2. The blank entry stores
    // an empty text, which comes back as 0.
    cbcontrole->addItems({QString(), u"01 - Renovação do Plano"_s, u"02 - Avaliação Física"_s,
                          u"03 - Venda de Uniforme"_s});
    a->addWidget(cbcontrole, 1);
    edtDias = edit(gbAtualizarNoCliente, "edtDias", nullptr, true);
    a->addWidget(edtDias);
    v->addWidget(gbAtualizarNoCliente);
    BtnImp = registers::BotaoDaBarra(TabSheet2, v, "BtnImp", u"Importar Preços da Formulação"_s);
    connect(BtnImp, &QPushButton::clicked, this, &Tf_CadPro::BtnImpClick);
}

// Builds the page without adding it to PageControl1; mostrarFormulacao() puts it in and takes it
// out. Its boxes are in m_marcas all the same, so they are filled and read while the page is out.
void Tf_CadPro::montarFormulacao()
{
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(u"TabSheet3"_s);
    auto *v = new QVBoxLayout(TabSheet3);
    auto *h = new QHBoxLayout;
    v->addLayout(h);
    DBEdit16 = edit(TabSheet3, "DBEdit16", nullptr);
    DBEDIT17 = new QLineEdit(TabSheet3);
    DBEDIT17->setObjectName(u"DBEDIT17"_s);
    DBEDIT17->installEventFilter(this);
    DBEdit18 = edit(TabSheet3, "DBEdit18", nullptr);
    DBEdit19 = edit(TabSheet3, "DBEdit19", nullptr, true);
    ComboBox1 = new QComboBox(TabSheet3);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    h->addWidget(new QLabel(u"Código"_s, TabSheet3));
    h->addWidget(DBEdit16);
    h->addWidget(new QLabel(u"Descrição"_s, TabSheet3));
    h->addWidget(DBEDIT17, 1);
    // The captions of the unit and of the quantity say what the grid's
    // last columns hold: the formula's quantity, or a candidate's price.
    lbPainelUnidade = new QLabel(u"UND"_s, TabSheet3);
    lbPainelUnidade->setObjectName(u"lbPainelUnidade"_s);
    h->addWidget(lbPainelUnidade);
    h->addWidget(DBEdit18);
    lbPainelQuantidade = new QLabel(u"Qtde"_s, TabSheet3);
    lbPainelQuantidade->setObjectName(u"lbPainelQuantidade"_s);
    h->addWidget(lbPainelQuantidade);
    h->addWidget(DBEdit19);
    h->addWidget(new QLabel(u"Empresa Cad:"_s, TabSheet3));
    h->addWidget(ComboBox1);
    DBGrid1 = new QTableWidget(0, 4, TabSheet3);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Código"_s, u"Descrição"_s, u"UND"_s, u"QTDE"_s});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->installEventFilter(this);
    // The unit and quantity fields edit the formula row chosen in the grid.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha) {
        // During a search the rows of the grid are candidates, and a row number would point at an
        // unrelated entry of m_formula.
        if (!m_emBusca && linha >= 0 && linha < m_formula.size()) {
            DBEdit18->setText(m_formula.at(linha).linha.undmp);
            DBEdit19->setText(textoDaQuantidade(m_formula.at(linha).linha.qtde));
        }
    });
    v->addWidget(DBGrid1, 1);
    auto *t = new QFormLayout;
    v->addLayout(t);
    // Takes the member by reference, so that one call creates the label, names it and stores it.
    auto total = [&](QLabel *&l, const char *nome, const QString &legenda) {
        l = new QLabel(u"0,00"_s, TabSheet3);
        l->setObjectName(QString::fromLatin1(nome));
        t->addRow(legenda, l);
    };
    total(lbtotalcompra, "lbtotalcompra", u"Total Compra: "_s);
    total(lbtotalcusto, "lbtotalcusto", u"Total Custo: "_s);
    total(lbtotalPreco, "lbtotalPreco", u"Total Preço: "_s);
    total(lbtotalmin, "lbtotalmin", u"Total Minimo: "_s);
    total(lbtotalatac, "lbtotalatac", u"Total Atacado: "_s);
    auto *m = new QGridLayout;
    v->addLayout(m);
    m->addWidget(marca(TabSheet3, "DBCheckBox2", u"Recompõe Preço da Fórmula"_s, "RECPRCFORM"), 0, 0);
    m->addWidget(marca(TabSheet3, "DBCheckBox5", u"Fixar Fórmula"_s, "FIXAFORM"), 0, 1);
    m->addWidget(marca(TabSheet3, "DBCheckBox8", u"Permite itens Complementares"_s, "ADITFORM"), 1, 0);
    m->addWidget(marca(TabSheet3, "DBCheckBox14", u"Não Baixar Matéria Prima"_s, "NAOBAIXARMP"), 1, 1);
}

// Fills the unit and group lists and chains the two below them: choosing a group refills the
// sub-groups, and choosing a sub-group refills the families. Each list opens with a blank entry
// carrying an empty text or 0, which is what lerControles() then saves for no choice.
void Tf_CadPro::preencherListas()
{
    Session &s = m_ctx.DM().ConexaoDeConsulta();
    ConsultasDoCadastroDeProdutos consultas(s);
    DBLookupComboBox1->addItem(QString(), QString());
    for (const TextoEDescricao &u : consultas.UnidadesDeMedida())
        DBLookupComboBox1->addItem(u.descricao.trimmed(), u.codigo.trimmed());
    DBLookupComboBox2->addItem(QString(), 0);
    for (const CodigoEDescricao &g : consultas.GruposPorDescricao())
        DBLookupComboBox2->addItem(g.descricao.trimmed(), int(g.codigo));
    // The sub-group list shows the record's group's sub-groups only.
    auto subgrupos = [this] {
        // Invalid while the list is still empty, on the first call; toInt() then gives 0 and the
        // blank entry ends up selected.
        const QVariant atual = DBLookupComboBox4->currentData();
        // Clearing and refilling would signal changes of sub-group that the user did not make,
        // each with a query for the families. Because the former code is selected again at the
        // end, the family list still fits it without being refilled.
        const QSignalBlocker b(DBLookupComboBox4);
        DBLookupComboBox4->clear();
        DBLookupComboBox4->addItem(QString(), 0);
        for (const CodigoEDescricao &sg :
             ListasDoEstoque(m_ctx.DM().ConexaoDeConsulta()).SubgruposDoGrupo(DBLookupComboBox2->currentData().toInt()))
            DBLookupComboBox4->addItem(sg.descricao.trimmed(), int(sg.codigo));
        selecionarOuAcrescentar(DBLookupComboBox4, atual.toInt(), nomeDoSubgrupo());
    };
    auto familias = [this] {
        // Same pattern as the sub-groups: the family chosen before survives the refill, with an
        // entry of its own when the new list lacks it.
        const QVariant atual = DBLookupComboBox5->currentData();
        const QSignalBlocker b(DBLookupComboBox5);
        DBLookupComboBox5->clear();
        DBLookupComboBox5->addItem(QString(), 0);
        for (const CodigoEDescricao &f : ConsultasDoCadastroDeProdutos(m_ctx.DM().ConexaoDeConsulta())
                                             .FamiliasDoSubgrupo(DBLookupComboBox4->currentData().toInt()))
            DBLookupComboBox5->addItem(f.descricao.trimmed(), int(f.codigo));
        selecionarOuAcrescentar(DBLookupComboBox5, atual.toInt(), nomeDaFamilia());
    };
    connect(DBLookupComboBox2, &QComboBox::currentIndexChanged, this, subgrupos);
    connect(DBLookupComboBox4, &QComboBox::currentIndexChanged, this, familias);
    // Called once by hand, while the group is blank, so that both lists have their blank entry
    // before any record is shown.
    subgrupos();
    familias();
}

// Returns a function and not a name, so that the query runs only when selecionarOuAcrescentar()
// meets a code its list lacks.
std::function<std::optional<QString>(int)> Tf_CadPro::nomeDoSubgrupo()
{
    return [this](int codigo) {
        return ConsultasDoCadastroDeProdutos(m_ctx.DM().ConexaoDeConsulta())
            .NomeDoCodigo(u"T_SUBGR"_s, u"DESUB"_s, u"CDSUB"_s, codigo);
    };
}

std::function<std::optional<QString>(int)> Tf_CadPro::nomeDaFamilia()
{
    return [this](int codigo) {
        return ConsultasDoCadastroDeProdutos(m_ctx.DM().ConexaoDeConsulta())
            .NomeDoCodigo(u"T_FAMILIAIT"_s, u"DEFAMIT"_s, u"CDFAMIT"_s, codigo);
    };
}

// FormShow() runs from here once in the life of the dialog; later resets come from "Novo" and from
// a deletion. m_mostrado is raised before the call, so a show event that arrives during it does
// not start it again.
void Tf_CadPro::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

// 0 when no company is selected, since an invalid QVariant converts to 0.
int Tf_CadPro::empresaDoCadastro() const
{
    return cbempcad->currentData().toInt();
}

CidadesDoCadastro Tf_CadPro::cidades()
{
    // The logged company's city is read again on every load.
    return {CidadeDaEmpresa(m_ctx.DM().ConexaoDeConsulta(), m_ctx.EmpresaAtual().CDEMP()), m_ctx.Sessao().ibgematriz};
}

// Brings the screen to the state of a new product and then, when coditem is set, loads that
// product. Besides the first showing it serves "Novo" and the time after a deletion, and both of
// these set coditem to 0 first.
void Tf_CadPro::FormShow()
{
    const TT_EMP &emp = m_ctx.EmpresaAtual();
    pnValCmpMax->setVisible(emp.TRABCOLETA() == u"S");
    // Just the first two characters of the type are compared, whatever follows them.
    gbAtualizarNoCliente->setVisible(emp.TIPOEMP().left(2) == u"08");
    const bool atacadista = emp.ATACADISTA() == u"S";
    for (QWidget *w : std::initializer_list<QWidget *>{lbPrecoAtacado, DBEdit12, lbMarkupAtacado, DBEdit13})
        w->setVisible(atacadista);
    // The company lists are read again on every showing ("Novo" and a
    // deletion included), so a company added meanwhile is offered.
    for (QComboBox *empresas : {cbempcad, ComboBox1}) {
        // Blocked while the list is emptied and refilled, so that nothing connected to it runs on
        // a half-filled list.
        const QSignalBlocker b(empresas);
        empresas->clear();
        registers::PreencherEmpresas(empresas, m_ctx.DM().ConexaoDeConsulta());
    }
    {
        // Like the company lists, the complement groups are read on every
        // showing, so a group activated meanwhile is offered after "Novo".
        const QSignalBlocker b(cbGroupComp);
        cbGroupComp->clear();
        cbGroupComp->addItem(QString(), 0);
        for (const CodigoEDescricao &g : ConsultasDoCadastroDeProdutos(m_ctx.DM().ConexaoDeConsulta()).GruposAtivos())
            cbGroupComp->addItem(u"%1 - %2"_s.arg(int(g.codigo), 4, 10, QLatin1Char('0')).arg(g.descricao.trimmed()),
                                 int(g.codigo));
    }
    // No selection at all, which differs on screen from the blank entry. lerControles() saves 0
    // for both.
    cbGroupComp->setCurrentIndex(-1);
    {
        // The tax situations too: one added meanwhile is offered after "Novo";
        // the record's own code is selected when it is shown.
        const QSignalBlocker b(cbSituacaoTrib);
        cbSituacaoTrib->clear();
        for (const TextoEDescricao &cst : ConsultasDoCadastroDeProdutos(m_ctx.DM().ConexaoDeConsulta()).SituacoesTributarias())
            cbSituacaoTrib->addItem(cst.codigo.trimmed() + u'-' + cst.descricao.trimmed(), cst.codigo.trimmed());
    }
    gbPrecos->setEnabled(true);
    // Record, former prices and formula are reset together. All three are handed to the save, so
    // one left over from the former product would go into the next one.
    m_registro = RegistroDoProduto::Novo();
    m_antigos = {};
    m_formula.clear();
    mostrarFormula();
    empfor.clear();
    DBEdit43->clear();
    mostrarRegistro();
    lbFornecedor->clear();
    mostrarFormulacao(false);
    PageControl1->setCurrentIndex(0);
    // Lowered before aplicarDireitos(), which reads it: a page that "ID NF" opened for an earlier
    // product must not stay open in a fresh screen.
    m_paginaPelaGuia = false;
    aplicarDireitos(false);
    if (coditem != 0) {
        // The load takes the same road as a typed code, with its messages and its handling of a
        // code that is not found.
        DBEdit43->setText(QString::number(coditem));
        DBEdit43Exit();
    }
    DBEdit43->setFocus();
}

bool Tf_CadPro::podeExibirPaginaFinal()
{
    return m_ctx.Sessao().administrador || m_ctx.ItemHabilitado(u"ExibirGuiaPaginaFinal"_s);
}

// `carregado` tells a loaded product from a new one. The description of a new product is free,
// that of a loaded one needs its right. m_precosDoCarregado has to be set before the final page is
// worked out, because produtoNovo() and, through it, the price right depend on it.
void Tf_CadPro::aplicarDireitos(bool carregado)
{
    const bool adm = m_ctx.Sessao().administrador;
    DBMemo1->setEnabled(adm || m_ctx.ItemHabilitado(u"HabDescFat"_s));
    DBLookupComboBox1->setEnabled(adm || m_ctx.ItemHabilitado(u"HabUnidade"_s));
    cbSituacaoTrib->setEnabled(adm || m_ctx.ItemHabilitado(u"HabSitTrib"_s));
    DBEdit44->setEnabled(!carregado || m_ctx.ItemHabilitado(u"cadprodutoAlterarDesc"_s));
    m_precosDoCarregado = carregado;
    aplicarDireitosDaPaginaFinal(AberturaDaPaginaFinal::PelosDireitos);
}

bool Tf_CadPro::produtoNovo() const
{
    // A record that was never loaded, or a loaded one whose code was emptied:
    // either is saved as a product of its own.
    return !m_precosDoCarregado || DBEdit43->text().trimmed().isEmpty();
}

bool Tf_CadPro::podeAlterarPrecos()
{
    // A new product is typed whole; a loaded one's prices need their right.
    return produtoNovo() || m_ctx.ItemHabilitado(u"EstoquecadastrodeProdutosAlterar1"_s);
}

void Tf_CadPro::aplicarDireitosDaPaginaFinal(AberturaDaPaginaFinal abertura)
{
    // What the final page offers is decided here alone. Its right (or being
    // an administrator, or the rights rows that "ID NF" reads) gives the page
    // whole. Without it the page is hidden, except when a new product's
    // prices must be typed: then it shows, and only the prices are in reach.
    // Once "ID NF" opened the page it stays through the products loaded
    // after it, until the screen is shown afresh.
    if (abertura == AberturaDaPaginaFinal::PelaGuia)
        m_paginaPelaGuia = true;
    // For a user without the page's right and a new product, PelosDireitos makes both values false
    // and the page is hidden. When the save then refuses a price it asks with ParaOsPrecos:
    // soPrecos becomes true and the page appears with the prices alone enabled.
    const bool inteira = m_paginaPelaGuia || podeExibirPaginaFinal();
    const bool soPrecos = !inteira && abertura == AberturaDaPaginaFinal::ParaOsPrecos && produtoNovo();
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), inteira || soPrecos);
    // Direct children are enough, since disabling a group box disables what it contains. Going
    // deeper would reach the fields inside gbPrecos and undo its exception.
    for (QWidget *w : TabSheet2->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != gbPrecos && w != BtnImp)
            w->setEnabled(!soPrecos);
    const bool precos = podeAlterarPrecos();
    gbPrecos->setEnabled(precos);
    // The import writes the prices of a composite product: it is for whoever
    // may change them.
    BtnImp->setEnabled(precos && dbChkPedComp->isChecked());
}

// indexOf() gives -1 while the page is out, so asking twice for the same state adds or removes
// nothing more. removeTab() does not delete the page; what was typed in it is there when it
// returns.
void Tf_CadPro::mostrarFormulacao(bool sim)
{
    const int i = PageControl1->indexOf(TabSheet3);
    if (sim && i < 0)
        PageControl1->addTab(TabSheet3, u"Formulação"_s);
    else if (!sim && i >= 0)
        PageControl1->removeTab(i);
    BtnImp->setVisible(sim);
    BtnImp->setEnabled(sim && podeAlterarPrecos());
}

// An empty field is zero. Any other text that Currency::parse() refuses throws, so the call
// belongs inside a try: the exit methods have their own, and lerControles() relies on the one in
// BitBtn2Click().
Currency Tf_CadPro::valorDe(QLineEdit *e) const
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return {};
    const std::optional<Currency> v = Currency::parse(t);
    if (!v)
        throw Error(u"\"%1\" não é um valor válido.\nInforme um número como 10,50."_s.arg(t));
    return *v;
}

void Tf_CadPro::definirValor(QLineEdit *e, Currency valor)
{
    e->setText(textoDoValor(valor));
}

// An absent markup empties the field, which keeps it apart from a markup of 0,00.
void Tf_CadPro::definirMarkup(QLineEdit *e, std::optional<Currency> markup)
{
    if (markup)
        definirValor(e, *markup);
    else
        e->clear();
}

// Looks at the controls and not at the record, so the warning follows the typing and needs no
// save. Changes of the unit, the tax situation and the NCM call it.
void Tf_CadPro::atualizarAvisoDaNFCe()
{
    const QVariant dado = cbSituacaoTrib->currentData();
    // The data of an entry is the bare code. Without data the code is cut from the text before the
    // first hyphen, so "102-Texto" gives 102; with nothing selected the code is empty.
    const QString cst = dado.isValid() ? dado.toString() : cbSituacaoTrib->currentText().section(u'-', 0, 0);
    const QStringList problemas = nfe::ProntidaoDaNFCe::ProblemasDoProduto(
        DBLookupComboBox1->currentData().toString(), DBEdit15->text(), cst,
        nfe::GruposDoDocumento::Simples(m_ctx.EmpresaAtual()));
    lbAvisoNFCe->setText(problemas.isEmpty() ? QString()
                                             : u"A NFC-e não poderá levar este produto como está: "_s +
                                                   problemas.join(u" "_s));
    lbAvisoNFCe->setVisible(!problemas.isEmpty());
}

// Copies m_registro into the controls: first those in the maps, then the ones with a rule of their
// own. Group, sub-group and family go in that order, because each selection refills the list of
// the next. The change guard is cleared last, so that the filling does not count as the user's
// editing.
void Tf_CadPro::mostrarRegistro()
{
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        const CampoDoProduto *c = CampoDoProdutoPorNome(it.key());
        if (!c)
            continue;
        // A zero amount is shown as 0,00, while a zero integer, which for the codes means none,
        // leaves its field empty.
        if (c->tipo == TipoDoCampo::Valor)
            definirValor(it.value(), m_registro.dinheiro(it.key()));
        else if (c->tipo == TipoDoCampo::Inteiro)
            it.value()->setText(m_registro.contem(it.key()) && m_registro.inteiro(it.key()) != 0
                                    ? QString::number(m_registro.inteiro(it.key()))
                                    : QString());
        else
            it.value()->setText(m_registro.texto(it.key()).trimmed());
    }
    // Without a cost a markup is no number, whatever the row holds.
    if (m_registro.dinheiro(u"CUSTO"_s).isZero()) {
        DBEdit3->clear();
        DBEdit13->clear();
    }
    for (auto it = m_marcas.cbegin(); it != m_marcas.cend(); ++it)
        it.value()->setChecked(m_registro.texto(it.key()).trimmed().toUpper() == u"S");
    {
        const QSignalBlocker b(DBMemo1);
        DBMemo1->setPlainText(m_registro.texto(u"DEFAT"_s));
    }
    selecionarPorDado(DBLookupComboBox1, m_registro.texto(u"UNDVEN"_s).trimmed());
    // A unit the list lacks has left -1 behind; the blank first entry takes its place. The group
    // below is treated alike.
    if (DBLookupComboBox1->currentIndex() < 0)
        DBLookupComboBox1->setCurrentIndex(0);
    selecionarPorDado(DBLookupComboBox2, m_registro.inteiro(u"CDGRUIT"_s));
    if (DBLookupComboBox2->currentIndex() < 0)
        DBLookupComboBox2->setCurrentIndex(0);
    selecionarOuAcrescentar(DBLookupComboBox4, m_registro.inteiro(u"SUBGRU"_s), nomeDoSubgrupo());
    selecionarOuAcrescentar(DBLookupComboBox5, m_registro.inteiro(u"FAMILIAIT"_s), nomeDaFamilia());
    const QString cst = m_registro.texto(u"CODCST"_s).trimmed();
    // An empty code takes the first situation of the list. A code that the list lacks leaves
    // nothing selected.
    cbSituacaoTrib->setCurrentIndex(cst.isEmpty() ? (cbSituacaoTrib->count() > 0 ? 0 : -1)
                                                  : cbSituacaoTrib->findData(cst));
    chkComplemento->setChecked(m_registro.texto(u"ABRIRCOMP"_s) == u"S");
    // -1 asks for no group: no entry is added for it, and as no entry carries it the list is left
    // unselected.
    mostrarGrupoDoComplemento(chkComplemento->isChecked() ? m_registro.inteiro(u"GRUPOCOMP"_s) : -1);
    nbMaxComp->setValue(chkComplemento->isChecked() ? m_registro.inteiro(u"MAXCOMP"_s) : nbMaxComp->minimum());
    const int tipo = m_registro.texto(u"POSVENDATIPO"_s).trimmed().toInt();
    // "02" becomes index 2. An empty text converts to 0, the blank entry, and a number outside the
    // list falls back to it as well.
    cbcontrole->setCurrentIndex(tipo >= 0 && tipo < cbcontrole->count() ? tipo : 0);
    const int dias = m_registro.inteiro(u"POSVENDADIAS"_s);
    edtDias->setText(dias == 0 ? QString() : QString::number(dias));
    DBText1->setText(m_registro.sldatual.toString(2));
    findChild<QLineEdit *>(u"DBEdit9"_s)->setText(m_registro.dataultent.toString(u"dd/MM/yyyy"_s));
    findChild<QLineEdit *>(u"DBEdit2"_s)->setText(m_registro.dtalteracao.toString(u"dd/MM/yyyy hh:mm:ss"_s));
    lbLucroReal->clear();
    m_atacadoDigitado = false; // the mark of the wholesale price belongs to the record it was left in
    lbEmpresa->clear();
    lbFormaPgto->clear();
    mostrarImagem();
    if (m_alteracoes)
        m_alteracoes->limpar();
}

// The way back of mostrarRegistro(). It throws at the first field whose text is no number. Columns
// read before that are already changed in m_registro, but the controls still hold what was typed,
// and the next save reads them all again.
void Tf_CadPro::lerControles()
{
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        const CampoDoProduto *c = CampoDoProdutoPorNome(it.key());
        if (!c)
            continue;
        const QString t = it.value()->text().trimmed();
        if (c->tipo == TipoDoCampo::Valor) {
            m_registro.definir(it.key(), valorDe(it.value()).toVariant());
        } else if (c->tipo == TipoDoCampo::Inteiro) {
            // An empty field counts as 0 and is valid; "12a" makes toInt() lower ok, and the
            // message quotes the text.
            bool ok = t.isEmpty();
            const int n = t.isEmpty() ? 0 : t.toInt(&ok);
            if (!ok)
                throw Error(u"\"%1\" não é um número válido.\nInforme somente números."_s.arg(t));
            m_registro.definir(it.key(), n);
        } else {
            m_registro.definir(it.key(), it.value()->text());
        }
    }
    for (auto it = m_marcas.cbegin(); it != m_marcas.cend(); ++it)
        m_registro.definir(it.key(), MarcaSN(it.value()->isChecked()));
    m_registro.definir(u"DEFAT"_s, DBMemo1->toPlainText());
    m_registro.definir(u"UNDVEN"_s, DBLookupComboBox1->currentData().toString());
    m_registro.definir(u"CDGRUIT"_s, DBLookupComboBox2->currentData().toInt());
    m_registro.definir(u"SUBGRU"_s, DBLookupComboBox4->currentData().toInt());
    m_registro.definir(u"FAMILIAIT"_s, DBLookupComboBox5->currentData().toInt());
    // This value is not typed in any field: it is the company of the supplier that DBEdit4Exit()
    // found, or the one saved with the product, or 0 when empfor is empty.
    m_registro.definir(u"EMPFOR"_s, empfor.toInt());
    // After-sale and complement settings.
    if (edtDias->text().trimmed().isEmpty())
        edtDias->setText(u"0"_s);
    m_registro.definir(u"POSVENDATIPO"_s, cbcontrole->currentText().trimmed().left(2));
    m_registro.definir(u"POSVENDADIAS"_s, edtDias->text().trimmed().toInt());
    m_registro.definir(u"ABRIRCOMP"_s, MarcaSN(chkComplemento->isChecked()));
    m_registro.definir(u"GRUPOCOMP"_s, cbGroupComp->currentIndex() < 0 ? 0 : cbGroupComp->currentData().toInt());
    m_registro.definir(u"MAXCOMP"_s, nbMaxComp->value());
}

// Works from m_registro and not from the fields, so the label tells the profit of the product as
// loaded. A new price shows in it after the save, which loads the product again. When there is no
// result the label is left empty.
void Tf_CadPro::calcularLucroReal()
{
    const Currency icms = ConsultasDoCadastroDeProdutos(m_ctx.DM().ConexaoDeConsulta())
                              .AliquotaDoIcms(m_registro.texto(u"CODCST"_s).trimmed());
    const TT_EMP &emp = m_ctx.EmpresaAtual();
    DadosDoLucroReal d{m_registro.dinheiro(u"PRECO"_s), m_registro.dinheiro(u"CUSTO"_s), icms, emp.IMPSTVEN(),
                       emp.CUSTOPER(), m_registro.credicms, m_registro.credfrete};
    const std::optional<Currency> lucro = LucroReal(d);
    lbLucroReal->setText(lucro ? lucro->toString(2, false) + u" %"_s : QString());
}

namespace {
// Marks an entry of the complement groups that is no active group: it is
// there only for the product that names it.
constexpr int GrupoGuardado = Qt::UserRole + 1;
} // namespace

void Tf_CadPro::mostrarGrupoDoComplemento(int grupo)
{
    const QSignalBlocker b(cbGroupComp);
    // Takes out what an earlier product left here, going from the end down because removeItem()
    // shifts the entries after it. The mark set below is what lets the next call find such an
    // entry.
    for (int i = cbGroupComp->count() - 1; i >= 0; --i)
        if (cbGroupComp->itemData(i, GrupoGuardado).toBool())
            cbGroupComp->removeItem(i);
    // A group deactivated since it was chosen is no longer offered, but the
    // product keeps it: shown, it is saved back unchanged.
    if (grupo > 0 && cbGroupComp->findData(grupo) < 0) {
        const std::optional<QString> nome = ConsultasDoCadastroDeProdutos(m_ctx.DM().ConexaoDeConsulta())
                                                .NomeDoCodigo(u"T_GRITENS"_s, u"DEGRU"_s, u"CDGRU"_s, grupo);
        cbGroupComp->addItem(u"%1 - %2"_s.arg(grupo, 4, 10, QLatin1Char('0')).arg(nome.value_or(QString()).trimmed()),
                             grupo);
        cbGroupComp->setItemData(cbGroupComp->count() - 1, true, GrupoGuardado);
    }
    cbGroupComp->setCurrentIndex(cbGroupComp->findData(grupo));
}

// Tries a file on disk, then a web address ending in jpg or png, then the default picture. The
// ending is the last three characters, so an address ending in .jpeg reads "peg" and gets the
// default.
void Tf_CadPro::mostrarImagem()
{
    const QString padrao = VendrixHome::file(u"imagens/Vendrix.png"_s);
    // When the default cannot be loaded either the label is emptied, so the picture of the product
    // shown before does not remain.
    auto mostrarPadrao = [this, padrao] {
        QPixmap p;
        if (p.load(padrao))
            Image1->setPixmap(p);
        else
            Image1->clear();
    };
    const QString local = DBEdit73->text().trimmed();
    QPixmap p;
    if (!local.isEmpty() && QFileInfo::exists(local) && p.load(local)) {
        Image1->setPixmap(p);
        return;
    }
    const QString ext = local.right(3).toLower();
    const bool endereco =
        local.startsWith(u"https://"_s, Qt::CaseInsensitive) || local.startsWith(u"http://"_s, Qt::CaseInsensitive);
    if (endereco && (ext == u"jpg" || ext == u"png")) {
        // Downloaded on a worker; the default shows until the picture arrives
        // and stays, with no message, when it does not.
        mostrarPadrao();
        auto fim = [](bool) {};
        if (ext == u"jpg")
            BaixaImagemJpgSilenciosa(local, Image1, fim);
        else
            BaixaImagemPngSilenciosa(local, Image1, fim);
        return;
    }
    mostrarPadrao();
}

// Loads the product whose code was typed. A code of -1 counts as empty; an empty code turns the
// screen into a new product; zero, a negative number or a text that is no number just empties the
// field. A failed query shows its error and leaves the record alone, while a code that is not
// found starts a new record.
void Tf_CadPro::DBEdit43Exit()
{
    QString codigo = DBEdit43->text().trimmed();
    if (codigo == u"-1") {
        DBEdit43->clear();
        codigo.clear();
    }
    // m_registro.cditem keeps the loaded code here. The save and the deletion look at the empty
    // field instead and take the code as 0.
    if (codigo.isEmpty()) {
        for (const char *c : {"ACEITADESC", "NEGATIVO", "REDBASE_C"})
            m_registro.definir(QLatin1String(c), u"N"_s);
        m_registro.definir(u"ATIVOSN"_s, u"S"_s);
        m_registro.definir(u"FIXAFORM"_s, u"S"_s);
        // A loaded product whose code was emptied is saved as a new one: its
        // boxes show, and the save takes, the flags a new product starts
        // with. A record that was new already keeps what was ticked in it.
        if (m_registro.cditem != 0)
            for (const char *c : {"NEGATIVO", "ATIVOSN", "FIXAFORM"})
                if (QCheckBox *marca = m_marcas.value(QLatin1String(c)))
                    marca->setChecked(m_registro.texto(QLatin1String(c)) == u"S");
        lbFornecedor->clear();
        // Saved as a new product, its prices (and their import) are typed
        // freely, like those of any new one.
        aplicarDireitosDaPaginaFinal(AberturaDaPaginaFinal::PelosDireitos);
        return;
    }
    const int n = codigo.toInt();
    if (n <= 0) {
        DBEdit43->clear();
        return;
    }
    std::optional<RegistroDoProduto> r;
    try {
        r = CarregarProduto(m_ctx.DM().ConexaoDeConsulta(), n, empresaDoCadastro(), cidades());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (!r) {
        MensagemOK(u"Produto não encontrado pode ter sido cadastrado em outra empresa!!!"_s);
        m_registro = RegistroDoProduto::Novo();
        empfor.clear();
        DBEdit43->clear();
        // The record is a new one: the formula of the product shown before
        // is not its own and must not be saved with it.
        m_formula.clear();
        mostrarFormula();
        mostrarFormulacao(false);
        mostrarRegistro();
        // The rights over the description and the prices are for a loaded
        // product: the new one is typed whole, as after "Novo".
        aplicarDireitos(false);
        DBEdit43->setFocus();
        return;
    }
    // From here the order counts. mostrarRegistro() clears the labels of the company and of the
    // payment form, so the exit methods that fill them come after it. empfor is set before
    // DBEdit4Exit(), which replaces it when it finds the supplier.
    m_registro = *r;
    // The supplier's company as saved, until the supplier field finds its own.
    empfor = r->inteiro(u"EMPFOR"_s) != 0 ? QString::number(r->inteiro(u"EMPFOR"_s)) : QString();
    empitem = r->empitem;
    coditem = r->cditem;
    // The five prices as loaded: purchase, cost, sale, minimum and wholesale, by position. The
    // save receives them next to the new ones.
    m_antigos = {r->dinheiro(u"VALCMP"_s), r->dinheiro(u"CUSTO"_s), r->dinheiro(u"PRECO"_s),
                 r->dinheiro(u"PRECOMIN"_s), r->dinheiro(u"PRECOATAC"_s)};
    mostrarRegistro();
    mostrarFormulacao(m_registro.texto(u"ITPRODSN"_s) == u"S");
    // Comes after mostrarFormulacao(), which enables the import by the state of the product shown
    // before. This call records that a product is loaded and works the button out again.
    aplicarDireitos(true);
    calcularLucroReal();
    // Comes once the formula page is in or out. With the page in, mostrarFormula() hides the
    // import button when the formula has no rows.
    carregarFormula();
    DBEdit4Exit();
    DBEdit22Exit();
    DBEdit6Exit();
    setWindowTitle(u"%1-%2"_s.arg(DBEdit43->text(), DBEdit44->text()));
}

// The supplier is looked for within the company chosen in "Cadastro". When it is not found the
// label stays empty and empfor keeps its value.
void Tf_CadPro::DBEdit4Exit()
{
    lbFornecedor->clear();
    const QString codigo = DBEdit4->text().trimmed();
    if (codigo.isEmpty())
        return;
    const std::optional<FornecedorDoProduto> f =
        ConsultasDoCadastroDeProdutos(m_ctx.DM().ConexaoDeConsulta())
            .FornecedorDaEmpresa(codigo.toInt(), empresaDoCadastro());
    if (!f)
        return;
    lbFornecedor->setText(f->nome);
    empfor = QString::number(f->cdemp);
    // A product being inserted takes the supplier's trade name, cut to 20 characters, as its
    // manufacturer. A loaded one keeps the manufacturer it has.
    if (m_registro.cditem == 0)
        m_edits.value(u"MRCITEM"_s)->setText(f->fantasia.left(20));
}

void Tf_CadPro::DBEdit6Exit()
{
    const QString codigo = DBEdit6->text().trimmed();
    lbEmpresa->setText(codigo.isEmpty()
                           ? QString()
                           : ListasDoEstoque(m_ctx.DM().ConexaoDeConsulta())
                                 .ApelidoDaEmpresa(codigo.toInt())
                                 .value_or(QString())
                                 .trimmed());
}

void Tf_CadPro::DBEdit44Exit()
{
    // Only a record being inserted takes its description as its invoice
    // description; a loaded product whose code was emptied keeps its own.
    if (m_registro.cditem == 0)
        DBMemo1->setPlainText(DBEdit44->text());
    // An empty code saves a new product, whichever record it was emptied in,
    // and a new product does not repeat the description of another one.
    const QString descricao = DBEdit44->text().trimmed();
    if (!DBEdit43->text().trimmed().isEmpty() || descricao.isEmpty())
        return;
    const int iguais = ConsultasDoCadastroDeProdutos(m_ctx.DM().ConexaoDeConsulta()).ProdutosComDescricao(descricao);
    if (iguais > 0) {
        MensagemOK(u"Aviso item já cadastrado!!!"_s);
        // Goes back to an empty screen, so everything typed for the repeated product is dropped.
        BitBtn1Click();
    }
}

// Decides where "ID NF" leads: to the final page for those the rights rows or an administrator's
// session allow, to "Salvar" for the others. eventFilter() queues this call, so the focus set here
// comes after the one Qt is still handing over.
void Tf_CadPro::DBEdit8Exit()
{
    const bool guia = m_ctx.Sessao().administrador
                      || ConsultasDoCadastroDeProdutos(m_ctx.DM().ConexaoDeConsulta())
                             .ExibeGuias(m_ctx.UsuarioAtual().CDUSU());
    if (guia) {
        // The tab may be hidden until now; it has to be visible before it can become the current
        // page.
        aplicarDireitosDaPaginaFinal(AberturaDaPaginaFinal::PelaGuia);
        PageControl1->setCurrentWidget(TabSheet2);
        DBCheckBox9->setFocus();
    } else {
        BitBtn2->setFocus();
    }
}

void Tf_CadPro::DBEdit22Exit()
{
    const QString codigo = DBEdit22->text().trimmed();
    // An empty field is looked up as -1 and not as 0.
    lbFormaPgto->setText(ConsultasDoCadastroDeProdutos(m_ctx.DM().ConexaoDeConsulta())
                             .DescricaoDaFormaDePagamento(codigo.isEmpty() ? -1 : codigo.toInt()));
}

void Tf_CadPro::dbedit62Exit()
{
    // A new cost leaves the price as it is and the markup follows it, so the
    // markup shown is never one of the former cost.
    if (!dbedit62->isModified())
        return;
    // Typing raises the modified mark and setText() lowers it, which tells a typed cost from one
    // the program filled in. It is lowered here so that passing through the field again does
    // nothing.
    dbedit62->setModified(false);
    try {
        if (!DBEdit60->text().trimmed().isEmpty())
            definirMarkup(DBEdit3, MarkupPeloPreco(valorDe(DBEdit60), valorDe(dbedit62)));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_CadPro::DBEdit3Exit()
{
    // Only a markup typed sets the price: passing through the field must not
    // put the cost times a markup shown earlier in place of the price.
    if (!DBEdit3->isModified())
        return;
    DBEdit3->setModified(false);
    try {
        // The cost is read from its field and not from the record, so a cost typed a moment ago
        // already counts. definirValor() leaves the price unmodified.
        definirValor(DBEdit60, PrecoPeloMarkup(valorDe(dbedit62), valorDe(DBEdit3)));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Here the price leads and the markup follows, typed or not. This method writes nothing but the
// markup, and writes it unmodified, so DBEdit3Exit() does not turn it back into a price.
void Tf_CadPro::DBEdit60Exit()
{
    try {
        definirMarkup(DBEdit3, MarkupPeloPreco(valorDe(DBEdit60), valorDe(dbedit62)));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Besides deriving the markup, leaves a mark for DBEdit13Exit(). The focus usually goes on to the
// markup, and working the price back out of a markup just derived from it could change what was
// typed.
void Tf_CadPro::DBEdit12Exit()
{
    try {
        definirMarkup(DBEdit13, MarkupPeloPreco(valorDe(DBEdit12), valorDe(dbedit62)));
        m_atacadoDigitado = true;
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_CadPro::DBEdit13Exit()
{
    // The mark serves one exit. After the price was left, the first exit of the markup finds it,
    // lowers it and returns; the second one works the price out of the markup.
    const bool marcado = m_atacadoDigitado;
    m_atacadoDigitado = false;
    if (marcado)
        return;
    try {
        // Over no cost the markup is no number (none is shown), so there is
        // no price to work out of it: the wholesale price stays as it is.
        const Currency custo = valorDe(dbedit62);
        if (custo.isZero())
            return;
        definirValor(DBEdit12, PrecoAtacadoPeloMarkup(custo, valorDe(DBEdit13)));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Several boxes are connected here, but dbChkPedComp alone decides. A click on one of the others
// leaves the formula page as that box has it.
void Tf_CadPro::ComposicaoClick()
{
    mostrarFormulacao(dbChkPedComp->isChecked());
}

void Tf_CadPro::BitBtn1Click()
{
    // Must come first: FormShow() would load a coditem still set and bring the former product
    // back.
    coditem = 0;
    FormShow();
    m_registro.definir(u"FIXAFORM"_s, u"S"_s);
}

// Reads the controls, checks the description and the prices, resolves the tax situation, asks,
// writes, and loads the product again. Each refusal or error returns before the write and leaves
// the typed values on screen. The reload makes the screen show what is stored, with whatever the
// save itself worked out.
void Tf_CadPro::BitBtn2Click()
{
    try {
        lerControles();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (m_registro.texto(u"DEITEM"_s).trimmed().isEmpty()) {
        DBEdit44->setFocus();
        return;
    }
    if (const auto recusa = GravacaoDoProduto::ValidarPrecos(m_registro)) {
        MensagemOK(recusa->mensagem);
        // The message says what to mend. The prices of a product being
        // created are typed whole and guarded by no right, so they open with
        // their page for every user (the rest of the page only to those whose
        // rights give it): without them a new product could not be saved at
        // all. A product already saved opens its page and its prices only to
        // a user whose rights already give them.
        aplicarDireitosDaPaginaFinal(AberturaDaPaginaFinal::ParaOsPrecos);
        if (!PageControl1->isTabVisible(PageControl1->indexOf(TabSheet2)))
            return;
        PageControl1->setCurrentWidget(TabSheet2);
        // The refusal names a column, and campo() turns it into its control. The focus goes there
        // only when the rights leave it enabled.
        if (QWidget *w = campo(recusa->coluna); w && w->isEnabled())
            w->setFocus();
        return;
    }
    GravacaoDoProduto gravacao(m_ctx.DM().Conexao(), m_ctx.Relogio());
    try {
        // lerControles() leaves CODCST out: the code comes from the text of the list and has to be
        // resolved, which can fail, so it has a try of its own before the question.
        m_registro.definir(u"CODCST"_s, gravacao.SituacaoTributaria(cbSituacaoTrib->currentText()));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    atualizarAvisoDaNFCe();
    if (MensagemSimNao(u"Deseja salvar alterações?"_s) != 1)
        return;
    ProdutoParaGravar p{m_registro, m_antigos, {}};
    // An emptied code is passed as 0, which makes the save an insertion whatever product the
    // record was loaded from.
    p.registro.cditem = DBEdit43->text().trimmed().isEmpty() ? 0 : m_registro.cditem;
    // The save gets the `linha` part of each raw material. Description, prices and balance are
    // there for the screen and the totals.
    for (const MateriaPrima &m : m_formula)
        p.formula << m.linha;
    const TT_EMP &emp = m_ctx.EmpresaAtual();
    const CidadesDoCadastro c = cidades();
    const ContextoDaGravacao ctx{emp.CDEMP(), c, m_ctx.Sessao().usuario, NomeDoComputador(), emp.CUSTOPER(), emp.IMPSTVEN()};
    try {
        cditem = gravacao.Gravar(p, ctx);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    gbPrecos->setEnabled(podeAlterarPrecos());
    // DBEdit43Exit() loads by the code and by the company selected in cbempcad, so the list must
    // point at the product's company before it runs: company 1 for one just inserted, its own for
    // a loaded one.
    const int cadastro = p.registro.cditem == 0 ? 1 : m_registro.empitem;
    selecionarPorDado(cbempcad, cadastro);
    DBEdit43->setText(QString::number(cditem));
    // The reload also renews m_antigos and clears the change guard, so a second save starts from
    // the prices just written and leaving the dialog asks nothing.
    DBEdit43Exit();
    lbSituacao->setText(u"Produto %1 gravado às %2."_s.arg(cditem).arg(m_ctx.Relogio().now().toString(u"HH:mm:ss"_s)));
}

void Tf_CadPro::BitBtn3Click()
{
    // With its code emptied the record shown is a new product, whatever
    // product it was copied from: there is nothing to delete.
    const int codigo = DBEdit43->text().trimmed().isEmpty() ? 0 : m_registro.cditem;
    // Taken now, since FormShow() replaces m_registro. coditem is lowered for the same call, which
    // would otherwise try to load the deleted product.
    const int dono = m_registro.empitem;
    coditem = 0;
    if (MensagemSimNao(u"Deseja excluir este item?"_s) != 1)
        return;
    if (codigo == 0)
        return;
    try {
        GravacaoDoProduto(m_ctx.DM().Conexao(), m_ctx.Relogio()).Excluir(codigo, dono);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    FormShow();
}

// Takes the code and the company from m_registro, so it has to run after the record was replaced.
void Tf_CadPro::carregarFormula()
{
    m_formula.clear();
    for (const MateriaPrimaDaFormula &f : ConsultasDoCadastroDeProdutos(m_ctx.DM().ConexaoDeConsulta())
                                              .FormulaDoProduto(m_registro.cditem, m_registro.empitem, cidades()))
        m_formula << MateriaPrima(f);
    mostrarFormula();
}

// Redraws the grid, the totals, the import button and the two entry fields from m_formula. The
// grid is a picture of that list and is not read back, so each change to the list must be followed
// by this call.
void Tf_CadPro::mostrarFormula()
{
    DBGrid1->setRowCount(int(m_formula.size()));
    QList<ValoresDaMateriaPrima> valores;
    for (int i = 0; i < m_formula.size(); ++i) {
        const MateriaPrima &m = m_formula[i];
        // The grid shows two places while the list keeps the whole quantity: 0,125 is still 0,125
        // in m_formula, in the totals and in the entry field below.
        const QStringList celulas{QString::number(m.linha.matprima), m.descricao, m.linha.undmp,
                                  m.linha.qtde.toString(2, false)};
        // The formula rows carry no discount of their own.
        const bool abaixo = AbaixoDoPrecoMinimo(m.minimo, m.preco);
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas[c]);
            if (abaixo)
                item->setBackground(QColor(Qt::red));
            DBGrid1->setItem(i, c, item);
        }
        valores << ValoresDaMateriaPrima{m.linha.qtde, m.compra, m.custo, m.preco, m.minimo, m.atacado};
    }
    const TotaisDaFormula t = SomarFormula(valores);
    lbtotalcompra->setText(t.compra.toString(2));
    lbtotalcusto->setText(t.custo.toString(2));
    lbtotalPreco->setText(t.preco.toString(2));
    lbtotalmin->setText(t.minimo.toString(2));
    lbtotalatac->setText(t.atacado.toString(2));
    if (PageControl1->indexOf(TabSheet3) >= 0)
        BtnImp->setVisible(!m_formula.isEmpty());
    // The unit and quantity edit the row the grid points at: redrawn for
    // another product or after a delete, they show that row's own values, so
    // that passing through them changes nothing.
    const int atual = DBGrid1->currentRow();
    if (atual >= 0 && atual < m_formula.size()) {
        DBEdit18->setText(m_formula.at(atual).linha.undmp);
        DBEdit19->setText(textoDaQuantidade(m_formula.at(atual).linha.qtde));
    } else {
        DBEdit18->clear();
        DBEdit19->clear();
    }
}

// Looks up the raw material typed by code in the company chosen beside it and hands a row with a
// quantity of 1 to acrescentarMateriaPrima(). An empty field does nothing, so leaving it without
// typing is allowed.
void Tf_CadPro::DBEdit16Exit()
{
    const QString codigo = DBEdit16->text().trimmed();
    if (codigo.isEmpty())
        return;
    const int empresa = ComboBox1->currentData().toInt();
    const std::optional<MateriaPrimaPeloCodigo> achada =
        ConsultasDoCadastroDeProdutos(m_ctx.DM().ConexaoDeConsulta())
            .MateriaPrimaDigitada(codigo, empresa, m_ctx.Relogio().now(), cidades());
    // Emptying the code matters as much as the focus: the next exit of the field finds nothing and
    // does not repeat the message.
    auto recusar = [this](const QString &mensagem) {
        MensagemOK(mensagem);
        DBEdit16->clear();
        DBEdit16->setFocus();
    };
    if (!achada) {
        recusar(u"Produto não encontrado! Pode está inativo ou indisponível para venda.\nVerifique o Cadastro!"_s);
        return;
    }
    const int matprima = achada->cditem;
    // A raw material already in the formula is refused before a password or a store is asked for.
    // The rows made for several stores carry the same code, but they enter together after this
    // test.
    for (const MateriaPrima &m : m_formula)
        if (m.linha.matprima == matprima) {
            recusar(u"Este item ja encontra-se na lista."_s);
            return;
        }
    MateriaPrima m;
    const int dono = achada->cdemp;
    // A raw material registered under company 0 is stored as of company 1.
    m.linha = {matprima, dono == 0 ? 1 : dono, m_ctx.EmpresaAtual().CDEMP(), Currency::fromInt(1),
               achada->undven.trimmed()};
    m.descricao = (achada->deitem.trimmed() + u' ').left(60);
    m.compra = achada->compra;
    m.custo = achada->custo;
    m.preco = achada->preco;
    m.minimo = achada->minimo;
    if (m.minimo.isZero())
        m.minimo = Currency::fromRaw(100);
    m.atacado = achada->atacado;
    // The list price is kept apart because m.preco is about to be replaced by what
    // PrecoPermitidoNaFormula() allows.
    m.lista = m.preco.roundedHalfAwayFromZero(2);
    m.promocional = achada->promocional;
    // Typed by code a raw material is taken whatever its balance.
    m.negativo = u"S"_s;
    if (!acrescentarMateriaPrima(m, achada->pedeSenha))
        DBEdit16->setFocus();
}

// The common end of both ways to add a raw material, by code and by search. It returns false when
// the password was not given or no store was asked for a quantity, and m_formula is then
// unchanged. On success the new row is current and the focus waits in the quantity.
bool Tf_CadPro::acrescentarMateriaPrima(MateriaPrima m, bool pedeSenha)
{
    const auto recusar = [this](const QString &mensagem) {
        MensagemOK(mensagem);
        DBEdit16->clear();
        DBEdit16->setFocus();
        return false;
    };
    // An administrator is not asked for the password.
    if (pedeSenha && !m_ctx.Sessao().administrador) {
        shell::PedidoDeLiberacao pedido;
        pedido.modo = 4;
        pedido.titulo = u"Venda só liberada com senha:"_s;
        if (!m_ctx.Dialogos().LiberaDesconto(pedido).ok)
            return recusar(u"A venda deste produto não foi autorizada!"_s);
    }
    const bool adm = m_ctx.Sessao().administrador;
    // Prices and rights go by position: price, list, minimum, wholesale, promotional, then the two
    // rights and the administrator flag. The price that comes back is the one the row carries.
    m.preco = PrecoPermitidoNaFormula({m.preco, m.lista, m.minimo, m.atacado, m.promocional},
                                      {m_ctx.ItemHabilitado(u"PedidodeVendasAlterarPreos2"_s),
                                       m_ctx.ItemHabilitado(u"Venderabaixodopreomnimo1"_s), adm});
    QList<MateriaPrima> novas;
    if (m_ctx.Sessao().ReqVEndaSN && m_ctx.EmpresaAtual().VERCD().trimmed().toUpper() == u"S") {
        // The stores that serve it, one row each with what was asked of it.
        TF_ReqVendas r(m_ctx, m.linha.matprima, m.linha.empitemMP, m_ctx.EmpresaAtual().CDEMP(), this);
        r.setTag(1);
        r.Label2->setText(u"R$ "_s + m.preco.toString(2, true));
        r.exec();
        for (const LojaDaRequisicao &l : r.Lojas()) {
            // A store asked for nothing gives no row. With 0, 5 and 2 asked of three stores, the
            // formula gains two rows, of 5 and 2.
            if (l.sol <= Currency())
                continue;
            MateriaPrima porLoja = m;
            porLoja.linha.cdemp = int(l.cdemp);
            porLoja.linha.qtde = l.sol;
            porLoja.disponivel = l.saldo;
            novas << porLoja;
        }
        if (novas.isEmpty()) {
            DBEdit16->clear();
            DBEdit16->setFocus();
            return false;
        }
    } else {
        novas << m;
    }
    m_formula << novas;
    mostrarFormula();
    // DBEdit18Exit() and DBEdit19Exit() write to the current row, so the row just added has to
    // become that one. With several stores it is the last of them.
    DBGrid1->setCurrentCell(int(m_formula.size()) - 1, 3);
    DBEdit16->clear();
    DBEDIT17->setText(m.descricao);
    DBEdit18->setText(novas.last().linha.undmp);
    DBEdit19->setText(textoDaQuantidade(novas.last().linha.qtde));
    DBEdit19->setFocus();
    DBEdit19->selectAll();
    return true;
}

void Tf_CadPro::BuscarPelaDescricao()
{
    // An empty field repeats the last search. With no earlier search the text is still empty and
    // nothing happens.
    if (DBEDIT17->text().isEmpty())
        DBEDIT17->setText(m_ultimaBusca);
    const QString texto = DBEDIT17->text();
    if (texto.trimmed().isEmpty())
        return;
    m_ultimaBusca = texto;
    const CidadesDoCadastro c = cidades();
    CondicoesDaBuscaDeMateriaPrima condicoes;
    condicoes.empresaLogada = m_ctx.EmpresaAtual().CDEMP();
    // The city is passed only when the logged company is not in the head office's city; otherwise
    // the condition stays as it was created.
    if (!c.cidadeDaMatriz())
        condicoes.cidadeDaFilial = c.ibgeEmpLog;
    condicoes.cidadeDasPromocoes = c.ibgeEmpLog;
    condicoes.todosOsSaldos = m_ctx.ItemHabilitado(u"PedidodeVendasVertodosossaldosestoque1"_s);
    condicoes.representante = m_ctx.Sessao().RepreSN;
    try {
        m_candidatos = BuscarMateriasPrimas(m_ctx.DM().ConexaoDeConsulta(), texto, condicoes, m_ctx.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (m_candidatos.isEmpty()) {
        MensagemOK(u"Produto não encontrado! Pode está inativo ou indisponível para venda.\nVerifique o Cadastro!"_s);
        DBEDIT17->clear();
        DBEdit16->setFocus();
        return;
    }
    // Raised before the grid is filled: setting the current cell below fires the handler that
    // copies formula rows into the entry fields, and it must already know that these rows are
    // candidates.
    m_emBusca = true;
    mostrarCandidatos();
    DBGrid1->setCurrentCell(0, 3);
    DBGrid1->setFocus();
}

// Lends the formula's grid to the search. Titles, captions, background, edit triggers and rows all
// change here, and sairDaBusca() puts each of them back; whatever is added to one belongs in the
// other.
void Tf_CadPro::mostrarCandidatos()
{
    DBGrid1->setHorizontalHeaderLabels({u"Código"_s, u"Descrição"_s, u"UND"_s, u"Valor"_s});
    lbPainelUnidade->setText(u"UND "_s);
    lbPainelQuantidade->setText(u"Valor"_s);
    QPalette p = DBGrid1->palette();
    p.setColor(QPalette::Base, QColor(0xA6, 0xCA, 0xF0)); // sky blue: the search, not the formula
    DBGrid1->setPalette(p);
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
    DBGrid1->setRowCount(int(m_candidatos.size()));
    for (int i = 0; i < m_candidatos.size(); ++i) {
        const CandidatoAMateriaPrima &c = m_candidatos.at(i);
        const QStringList celulas{QString::number(c.cditem), c.deitem, c.undven, c.preco.toString(2, false)};
        const CorDoCandidato cor = CorDoCandidatoAMateriaPrima(c);
        for (int k = 0; k < celulas.size(); ++k) {
            auto *item = new QTableWidgetItem(celulas[k]);
            // The price, column 3, is the one cell that can be typed over; EscolherCandidato()
            // reads it.
            if (k < 3)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (cor == CorDoCandidato::Vermelho)
                item->setBackground(QColor(Qt::red));
            else if (cor == CorDoCandidato::Verde)
                item->setBackground(QColor(Qt::green));
            DBGrid1->setItem(i, k, item);
        }
    }
}

// Does nothing outside a search, so Esc, a choice and a loss of focus can all call it.
void Tf_CadPro::sairDaBusca()
{
    if (!m_emBusca)
        return;
    // Lowered before the callers move the focus: the focusChanged handler then finds no search and
    // does not come here a second time.
    m_emBusca = false;
    m_candidatos.clear();
    DBGrid1->setHorizontalHeaderLabels({u"Código"_s, u"Descrição"_s, u"UND"_s, u"QTDE"_s});
    lbPainelUnidade->setText(u"UND"_s);
    lbPainelQuantidade->setText(u"Qtde"_s);
    DBGrid1->setPalette(QPalette());
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mostrarFormula();
}

// Takes the candidate of the current row into the formula, at the price typed in the grid or at
// its own when the cell holds no number. The price may rise but not fall: over a price of 10,00,
// 12,00 is taken, while 9,99 is refused and the search stays open.
void Tf_CadPro::EscolherCandidato()
{
    const int r = DBGrid1->currentRow();
    if (!m_emBusca || r < 0 || r >= m_candidatos.size())
        return;
    DBGrid1->setCurrentCell(r, 1); // moving off the price commits what is being typed in it
    // A copy and not a reference: sairDaBusca() empties m_candidatos, and the candidate is still
    // needed after it.
    const CandidatoAMateriaPrima c = m_candidatos.at(r);
    const std::optional<Currency> digitado = DBGrid1->item(r, 3) ? Currency::parse(DBGrid1->item(r, 3)->text().trimmed())
                                                                 : std::nullopt;
    const Currency preco = digitado ? digitado->roundedHalfAwayFromZero(4) : c.preco;
    if (preco < c.preco) {
        MensagemOK(u"Você não pode diminuir o preco da Materia Prima!"_s);
        return;
    }
    sairDaBusca();
    // Tested after the search was left, so the message appears over the formula in which the item
    // already is.
    for (const MateriaPrima &m : m_formula)
        if (m.linha.matprima == c.cditem) {
            MensagemOK(u"Este item ja encontra-se na lista."_s);
            DBEdit16->setFocus();
            return;
        }
    MateriaPrima m;
    m.linha = {c.cditem, c.empitem == 0 ? 1 : c.empitem, m_ctx.EmpresaAtual().CDEMP(), Currency::fromInt(1), c.undven};
    m.descricao = (c.deitem + u' ').left(60);
    m.compra = c.compra;
    m.custo = c.custo;
    m.preco = preco;
    m.lista = preco;
    m.minimo = c.precoMinimo;
    m.atacado = c.atacado;
    m.promocional = c.promocional;
    m.disponivel = c.disponivel;
    // Unlike a raw material typed by code, a candidate brings its own flag: with N, DBEdit19Exit()
    // limits its quantity to `disponivel`.
    m.negativo = c.negativo;
    acrescentarMateriaPrima(m, c.pedeSenha);
}

// Gives the typed unit to the current formula row. An unchanged unit returns early, so passing
// through the field does not redraw the grid. During a search the row number belongs to a
// candidate and is not used.
void Tf_CadPro::DBEdit18Exit()
{
    const int linha = DBGrid1->currentRow();
    if (m_emBusca || linha < 0 || linha >= m_formula.size())
        return;
    const QString unidade = DBEdit18->text().trimmed();
    if (unidade == m_formula.at(linha).linha.undmp)
        return;
    m_formula[linha].linha.undmp = unidade;
    mostrarFormula();
}

// Closes the entry of a row: the quantity goes into the current row, or the row goes away, and the
// entry fields are emptied for the next code. Without a current row nothing happens.
void Tf_CadPro::DBEdit19Exit()
{
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || linha >= m_formula.size())
        return;
    std::optional<Currency> q = Currency::parse(DBEdit19->text().trimmed());
    if (!q || *q <= Currency()) {
        // A row without a quantity above 0 does not stay in the formula.
        m_formula.removeAt(linha);
    } else {
        MateriaPrima &m = m_formula[linha];
        m.linha.qtde = *q;
        // A raw material that may not go negative takes at most what is available.
        if (m.negativo == u"N" && m.linha.qtde > m.disponivel) {
            // With 10 asked and 4 available the row gets 4. With a negative balance max() gives 0,
            // and the test below removes the row.
            m.linha.qtde = std::max(m.disponivel, Currency());
            MensagemOK(u"1-Este item não pode ser vendido abaixo do saldo de estoque!\nQuantidade Disponível: "_s +
                       texto::quantidade(m.disponivel, 2));
        }
        if (m.linha.qtde <= Currency())
            m_formula.removeAt(linha);
    }
    mostrarFormula();
    // What is entered next is a new row: passing through the quantity again
    // must not reach the row just entered.
    DBGrid1->setCurrentCell(-1, -1);
    DBEdit18->clear();
    DBEdit19->clear();
    DBEDIT17->clear();
    DBEdit16->setFocus();
}

// Puts the totals of the formula into the price fields. The record does not change until "Salvar"
// reads them. It needs the formula page to be in and the right over the prices.
void Tf_CadPro::BtnImpClick()
{
    if (PageControl1->indexOf(TabSheet3) < 0 || !podeAlterarPrecos())
        return;
    QList<ValoresDaMateriaPrima> valores;
    for (const MateriaPrima &m : m_formula)
        valores << ValoresDaMateriaPrima{m.linha.qtde, m.compra, m.custo, m.preco, m.minimo, m.atacado};
    // The prices are the totals as the labels show them, in cents.
    TotaisDaFormula t = SomarFormula(valores);
    // Writes back through the pointers, so t itself holds the rounded totals: 10,005 becomes
    // 10,01. The markup below is worked out of these and agrees with the fields.
    for (Currency *total : {&t.compra, &t.custo, &t.preco, &t.minimo, &t.atacado})
        *total = total->roundedHalfAwayFromZero(2);
    // definirValor() leaves the fields unmodified, so passing through the cost or the markup later
    // does not recalculate over the imported prices.
    definirValor(DBEdit61, t.minimo);
    definirValor(DBEdit60, t.preco);
    definirValor(DBEdit12, t.atacado);
    definirValor(dbedit62, t.custo);
    definirValor(DBEdit1, t.compra);
    definirMarkup(DBEdit3, MarkupPeloPreco(t.preco, t.custo));
}

void Tf_CadPro::SpeedButtonCodigoClick() { ConsultarNoCampo(DBEdit43); }

// Puts the field and a "..." button into one wrapper and registers the lookup that the button and
// F2 share. The field changes parent, so the caller has to place the returned wrapper and not the
// field.
QWidget *Tf_CadPro::comConsulta(QLineEdit *campo, shell::PedidoDeConsulta pedido)
{
    auto *junto = new QWidget(campo->parentWidget());
    auto *h = new QHBoxLayout(junto);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    campo->setParent(junto);
    h->addWidget(campo, 1);
    auto *botao = new QToolButton(junto);
    botao->setObjectName(campo->objectName() + u"Consulta"_s);
    botao->setText(u"..."_s);
    botao->setToolTip(u"Pesquisar (F2)"_s);
    // Clicking the button must not take the focus from the field, or the field's exit method would
    // run on a half-typed value before the lookup opens.
    botao->setFocusPolicy(Qt::NoFocus);
    h->addWidget(botao);
    connect(botao, &QToolButton::clicked, this, [this, campo] { ConsultarNoCampo(campo); });
    m_consultas.insert(campo, std::move(pedido));
    m_botoesDeConsulta.insert(campo, botao);
    return junto;
}

// Does nothing for a field without a lookup or one that cannot be edited, so a right that disables
// a field also closes its lookup. A cancelled lookup leaves the field as it was.
void Tf_CadPro::ConsultarNoCampo(QLineEdit *campo)
{
    const auto pedido = m_consultas.constFind(campo);
    if (pedido == m_consultas.cend() || !campo->isEnabled() || campo->isReadOnly())
        return;
    const shell::ResultadoDaConsulta r = m_ctx.Dialogos().Consultar(*pedido);
    if (!r.escolhido())
        return;
    campo->setText(r.valor);
    campo->setFocus();
    // The field shows what the value names at once, as leaving it would.
    if (const Saida saida = saidaDo(campo))
        (this->*saida)();
}

// Ties each field to the method that runs when it is left, and gives null for the others. DBEdit8
// is missing on purpose: its exit moves the focus, so eventFilter() queues it instead of calling
// it directly.
Tf_CadPro::Saida Tf_CadPro::saidaDo(QLineEdit *campo) const
{
    const std::pair<QLineEdit *, Saida> saidas[] = {
        {DBEdit43, &Tf_CadPro::DBEdit43Exit}, {DBEdit4, &Tf_CadPro::DBEdit4Exit},
        {DBEdit6, &Tf_CadPro::DBEdit6Exit},   {DBEdit44, &Tf_CadPro::DBEdit44Exit},
        {DBEdit22, &Tf_CadPro::DBEdit22Exit}, {DBEdit3, &Tf_CadPro::DBEdit3Exit},
        {dbedit62, &Tf_CadPro::dbedit62Exit},
        {DBEdit60, &Tf_CadPro::DBEdit60Exit}, {DBEdit12, &Tf_CadPro::DBEdit12Exit},
        {DBEdit13, &Tf_CadPro::DBEdit13Exit}, {DBEdit16, &Tf_CadPro::DBEdit16Exit},
        {DBEdit18, &Tf_CadPro::DBEdit18Exit}, {DBEdit19, &Tf_CadPro::DBEdit19Exit},
    };
    for (const auto &[c, saida] : saidas)
        if (c == campo)
            return saida;
    return nullptr;
}

// Receives the events of the fields, the boxes, the memo and the grid. The focus cases return
// false so that the control still sees the event; a key that was handled returns true and goes no
// further.
bool Tf_CadPro::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *e = qobject_cast<QLineEdit *>(objeto);
    // A message box or a pop-up taking the focus is not the user leaving the
    // field: its exit would run again under the box.
    const auto saiu = [evento] {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
    };
    if (evento->type() == QEvent::FocusOut && e && saiu()) {
        if (const Saida saida = saidaDo(e))
            (this->*saida)();
        // Queued, so that the focus change in progress ends before DBEdit8Exit() moves the focus
        // again. The other queued calls below wait for the same reason.
        if (e == DBEdit8)
            QMetaObject::invokeMethod(this, [this] { DBEdit8Exit(); }, Qt::QueuedConnection);
        // Tabbing out of the IPI goes to "Salvar" and out of the date of the
        // last change to "Receber", as Enter in them does.
        if (static_cast<QFocusEvent *>(evento)->reason() == Qt::TabFocusReason) {
            if (e == DBEdit26)
                QMetaObject::invokeMethod(this, [this] { BitBtn2->setFocus(); }, Qt::QueuedConnection);
            else if (e->objectName() == u"DBEdit2")
                QMetaObject::invokeMethod(this, [this] { DBEdit22->setFocus(); }, Qt::QueuedConnection);
        }
        // "Receber" is the last stop of the final page: leaving it goes to
        // "Salvar".
        if (e == DBEdit22 && PageControl1->currentWidget() == TabSheet2)
            QMetaObject::invokeMethod(this, [this] { BitBtn2->setFocus(); }, Qt::QueuedConnection);
        return false;
    }
    if (evento->type() == QEvent::FocusOut)
        return false;
    // The invoice description is entered with the caret after its text.
    if (objeto == DBMemo1 && evento->type() == QEvent::FocusIn) {
        DBMemo1->moveCursor(QTextCursor::End);
        return false;
    }
    // Entering the raw material's code starts a new row: the description
    // of the one before is not its own.
    if (objeto == DBEdit16 && evento->type() == QEvent::FocusIn) {
        DBEDIT17->clear();
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    // The raw material's code: the Down arrow gives up the code typed and
    // goes into the grid, Esc gives it up and stays (the screen stays open).
    if (objeto == DBEdit16 && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Escape)) {
        DBEdit16->clear();
        DBEDIT17->clear();
        if (k->key() == Qt::Key_Down)
            DBGrid1->setFocus();
        return true;
    }
    if (objeto == DBEDIT17) {
        // Brings the last search text back selected, so it can be repeated as it is or typed over.
        if (k->key() == Qt::Key_Right && DBEDIT17->text().isEmpty()) {
            DBEDIT17->setText(m_ultimaBusca);
            DBEDIT17->selectAll();
            return true;
        }
        if (k->key() == Qt::Key_Down) {
            BuscarPelaDescricao();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            DBEDIT17->clear();
            DBEdit16->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_F4) {
            BitBtn1->setFocus();
            return true;
        }
    }
    // While a search is open the grid's keys end in this block. Falling through, Delete would take
    // a row out of m_formula by the position of a candidate.
    if (objeto == DBGrid1 && m_emBusca) {
        if (ui::controles::ehEnter(k)) {
            EscolherCandidato();
            return true;
        }
        if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_F3) {
            sairDaBusca();
            DBEdit16->setFocus();
            return true;
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if (objeto == DBGrid1 && (k->key() == Qt::Key_Plus || k->key() == Qt::Key_F3)) {
        DBEdit16->setFocus();
        return true;
    }
    if (objeto == DBGrid1 && k->key() == Qt::Key_Delete) {
        const int linha = DBGrid1->currentRow();
        if (linha >= 0 && linha < m_formula.size()) {
            m_formula.removeAt(linha);
            mostrarFormula();
        }
        return true;
    }
    // F2 does the same as the field's "..." button; fields without a lookup let the key pass.
    if (k->key() == Qt::Key_F2 && e && m_consultas.contains(e)) {
        ConsultarNoCampo(e);
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace vx::stock
