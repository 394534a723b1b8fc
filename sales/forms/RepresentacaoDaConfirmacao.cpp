/*
 * Builds the order's page for the work, the carrier and the consignee, and hands what it shows
 * over as one record through Dados. Preparar must come first: it stores the menu context that the
 * lookups need, and without it they return at once. That context is kept as a pointer, so it must
 * outlive the page's use. A code reaches its name by two paths, leaving the field or picking from
 * a consultation, and both end in the same lookup. The delivery place lists are filled with cities
 * when the focus enters them.
 */
#include "sales/forms/RepresentacaoDaConfirmacao.h"

#include "core/ui/TeclasDaTela.h"
#include "sales/cash/ListasDasVendas.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"
#include "registers/forms/TF_CadObras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx::sales {

using namespace Qt::StringLiterals;

namespace {

const QStringList &Transportes()
{
    static const QStringList t{u"RODOVIÁRIO"_s, u"MARÍTIMO"_s, u"AÉREO"_s, u"FERROVIÁRIO"_s, u"FLUVIAL"_s};
    return t;
}

// A text typed freely: `largura` is what the order keeps of it, so the
// field takes no more and the order is recorded with what it shows.
QComboBox *listaEmMaiusculas(QWidget *dono, const char *nome, const QStringList &itens, int largura)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    c->lineEdit()->setMaxLength(largura);
    c->addItems(itens);
    // textEdited comes only from the user's typing, so the setText below does not call this again;
    // text set by code is not turned to capitals. setText also sends the cursor to the end, so it
    // is put back: an "x" typed after the A of "ABC" leaves the cursor at 2, not at 4.
    QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [c](const QString &t) {
        const int cursor = c->lineEdit()->cursorPosition();
        c->lineEdit()->setText(t.toUpper());
        c->lineEdit()->setCursorPosition(cursor);
    });
    return c;
}

// Empty when neither button is checked, so the record can tell no choice from CIF or FOB.
QString frete(const QRadioButton *cif, const QRadioButton *fob)
{
    if (cif->isChecked())
        return u"CIF"_s;
    if (fob->isChecked())
        return u"FOB"_s;
    return {};
}

} // namespace

PaginaDaRepresentacao::PaginaDaRepresentacao(QWidget *dono) : QWidget(dono)
{
    setObjectName(u"Representacao"_s);
    const auto rotulo = [this](const char *nome, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    const auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        // Without autoDefault, Enter in a dialog does not press the button. Without focus, a click
        // leaves the cursor in the code field and does not end its editing before the consultation
        // opens.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // Radio buttons exclude each other within one parent, so each pair gets its own group box;
    // sharing the page as parent, the consignee's choice would undo the carrier's. The buttons are
    // returned through the pointer references, with CIF chosen to start.
    const auto grupoDeFrete = [this](const char *nome, QRadioButton *&cif, QRadioButton *&fob) {
        auto *g = new QGroupBox(u"Frete"_s, this);
        g->setObjectName(QString::fromLatin1(nome));
        auto *l = new QHBoxLayout(g);
        cif = new QRadioButton(u"CIF"_s, g);
        fob = new QRadioButton(u"FOB"_s, g);
        cif->setChecked(true);
        l->addWidget(cif);
        l->addWidget(fob);
        return g;
    };

    EdtObra = ui::controles::campoObservado(this, "EdtObra");
    LbObra = rotulo("LbObra", QString());
    btObra = botao("btObra", u"F2"_s);
    forn = botao("forn", u"..."_s);
    forn->setToolTip(u"Cadastro de Obras"_s);
    dbedit2 = ui::controles::campoObservado(this, "dbedit2");
    lblTransportadora = rotulo("lblTransportadora", u"<Nome da Transportadora>"_s);
    btTransportadora = botao("btTransportadora", u"F2"_s);
    QGroupBox *rgTipoFrete = grupoDeFrete("rgTipoFrete", freteCif, freteFob);
    cmbTransporte = listaEmMaiusculas(this, "cmbTransporte", Transportes(), 15);
    cmbLocalEntregaTransp = listaEmMaiusculas(this, "cmbLocalEntregaTransp", {}, 60);
    EdtCodConsig = ui::controles::campoObservado(this, "EdtCodConsig");
    EdtCodConsig->setToolTip(u"Informe 000 quando estiver aguardando confirmação do Cliente"_s);
    lblConsignataria = rotulo("lblConsignataria", u"<Nome da Consignataria>"_s);
    btConsignataria = botao("btConsignataria", u"F2"_s);
    QGroupBox *rgTipoFreteConsig = grupoDeFrete("rgTipoFreteConsig", freteConsigCif, freteConsigFob);
    cmbTransporteConsig = listaEmMaiusculas(this, "cmbTransporteConsig", Transportes(), 15);
    cmbLocalEntregaConsig = listaEmMaiusculas(this, "cmbLocalEntregaConsig", {}, 60);
    cmbTipoVenda = new QComboBox(this);
    cmbTipoVenda->setObjectName(u"cmbTipoVenda"_s);
    cmbTipoVenda->addItems({u"VENDA DIRETA"_s, u"REVENDA"_s});
    CheckBox2 = new QCheckBox(u"Considerar data de entrega"_s, this);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    // An editable combo box takes the focus on behalf of its line edit, so watching the combo
    // itself is enough for eventFilter to see the focus arrive.
    for (QWidget *w : std::initializer_list<QWidget *>{cmbTransporte, cmbLocalEntregaTransp, cmbTransporteConsig,
                                                       cmbLocalEntregaConsig, cmbTipoVenda})
        w->installEventFilter(this);
    // Enter walks the page: the carrier's and the consignee's codes go to
    // their transport mode, each place to what follows it. The codes take
    // digits, a comma and a point, and say so of any other key.
    const QString numerosOuVirgula = u"\rInforme somente números ou a vírgula!"_s;
    ui::TeclasDaTela::de(this)
        .enterFaz(dbedit2,
                  [this] {
                      // Moving the focus ends the editing of the code, so the carrier's name is
                      // looked up on the way. The Tab reason makes the list's text come selected,
                      // as the Tab key would.
                      cmbTransporte->setFocus(Qt::TabFocusReason);
                      return false;
                  })
        .enterFaz(EdtCodConsig,
                  [this] {
                      cmbTransporteConsig->setFocus(Qt::TabFocusReason);
                      return false;
                  })
        .enterAvanca({cmbTransporte, cmbLocalEntregaTransp, cmbTransporteConsig, cmbLocalEntregaConsig, cmbTipoVenda,
                      CheckBox2})
        .somenteDigitos(dbedit2, numerosOuVirgula, u",."_s)
        .somenteDigitos(EdtCodConsig, numerosOuVirgula, u",."_s);

    auto *grade = new QGridLayout(this);
    // The first widget of each row advances the counter and the rest of that row reuse it: the
    // work's code is on row 0, its name on row 1, the carrier's code on row 2. A new row needs
    // exactly one increment, or widgets share a cell.
    int linha = 0;
    // The fixed title "Obra"; LbObra, which differs only in the case of its first letter, shows
    // the name found for the code.
    lbObra = rotulo("lbObra", u"Obra"_s);
    grade->addWidget(lbObra, linha, 0);
    grade->addWidget(EdtObra, linha, 1);
    grade->addWidget(btObra, linha, 2);
    grade->addWidget(forn, linha, 3);
    grade->addWidget(LbObra, ++linha, 1, 1, 3);
    grade->addWidget(new QLabel(u"Transportadora"_s, this), ++linha, 0);
    grade->addWidget(dbedit2, linha, 1);
    grade->addWidget(btTransportadora, linha, 2);
    grade->addWidget(lblTransportadora, ++linha, 1, 1, 3);
    grade->addWidget(rgTipoFrete, ++linha, 1, 1, 3);
    grade->addWidget(new QLabel(u"Transporte"_s, this), ++linha, 0);
    grade->addWidget(cmbTransporte, linha, 1, 1, 3);
    grade->addWidget(new QLabel(u"Local de Entrega"_s, this), ++linha, 0);
    grade->addWidget(cmbLocalEntregaTransp, linha, 1, 1, 3);
    grade->addWidget(new QLabel(u"Consignatária"_s, this), ++linha, 0);
    grade->addWidget(EdtCodConsig, linha, 1);
    grade->addWidget(btConsignataria, linha, 2);
    grade->addWidget(lblConsignataria, ++linha, 1, 1, 3);
    grade->addWidget(rgTipoFreteConsig, ++linha, 1, 1, 3);
    grade->addWidget(new QLabel(u"Transporte"_s, this), ++linha, 0);
    grade->addWidget(cmbTransporteConsig, linha, 1, 1, 3);
    grade->addWidget(new QLabel(u"Local de Entrega"_s, this), ++linha, 0);
    grade->addWidget(cmbLocalEntregaConsig, linha, 1, 1, 3);
    grade->addWidget(new QLabel(u"Tipo de Venda"_s, this), ++linha, 0);
    grade->addWidget(cmbTipoVenda, linha, 1, 1, 3);
    grade->addWidget(CheckBox2, ++linha, 1, 1, 3);

    // editingFinished is emitted on Enter and when the focus leaves, but not by setText, so code
    // that fills a field must ask for the name itself.
    connect(EdtObra, &QLineEdit::editingFinished, this, &PaginaDaRepresentacao::EdtObraExit);
    connect(dbedit2, &QLineEdit::editingFinished, this, &PaginaDaRepresentacao::dbedit2Exit);
    connect(EdtCodConsig, &QLineEdit::editingFinished, this, &PaginaDaRepresentacao::EdtCodConsigExit);
    connect(btObra, &QPushButton::clicked, this, &PaginaDaRepresentacao::ConsultarObra);
    connect(forn, &QPushButton::clicked, this, &PaginaDaRepresentacao::AbrirCadastroDeObras);
    connect(btTransportadora, &QPushButton::clicked, this, &PaginaDaRepresentacao::ConsultarTransportadora);
    connect(btConsignataria, &QPushButton::clicked, this, &PaginaDaRepresentacao::ConsultarConsignataria);
}

void PaginaDaRepresentacao::Preparar(shell::IContextoDoMenu &contexto, int cliente, bool representante)
{
    m_contexto = &contexto;
    m_cliente = cliente;
    EdtObra->clear();
    dbedit2->clear();
    // Clearing the code does not trigger its lookup, so the old name has to be removed here.
    LbObra->clear();
    CheckBox2->setVisible(representante);
    for (QWidget *w : std::initializer_list<QWidget *>{dbedit2, lblTransportadora, btTransportadora}) {
        w->setEnabled(representante);
        w->setVisible(representante);
    }
}

pedidos::RepresentacaoDoPedido PaginaDaRepresentacao::Dados() const
{
    pedidos::RepresentacaoDoPedido r;
    // The codes stay text and lose only their outer spaces, so a consignee typed as "000" reaches
    // the record with its zeros.
    r.obra = EdtObra->text().trimmed();
    r.transportadora = dbedit2->text().trimmed();
    r.consignataria = EdtCodConsig->text().trimmed();
    r.freteTransp = frete(freteCif, freteFob);
    r.transporte = cmbTransporte->currentText();
    r.localEntregaTransp = cmbLocalEntregaTransp->currentText();
    r.freteConsig = frete(freteConsigCif, freteConsigFob);
    r.transporteConsig = cmbTransporteConsig->currentText();
    r.localEntregaConsig = cmbLocalEntregaConsig->currentText();
    r.tipoDeVenda = cmbTipoVenda->currentText();
    r.considerarDataDeEntrega = CheckBox2->isChecked();
    return r;
}

void PaginaDaRepresentacao::EdtObraExit()
{
    if (!m_contexto)
        return;
    const QString codigo = EdtObra->text().trimmed();
    try {
        // An empty field is looked up as work "0". When the lookup throws, the error is told and
        // the label keeps its previous text.
        LbObra->setText(m_contexto->DM().GetObra(codigo.isEmpty() ? u"0"_s : codigo));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

QString PaginaDaRepresentacao::nomeDoFornecedor(const QString &codigo) const
{
    // The field also admits a comma and a point, which toInt refuses: "007" looks up supplier 7,
    // while "1,5" and an empty field give an empty name without a query.
    bool numero = false;
    const int cdfor = codigo.trimmed().toInt(&numero);
    if (!m_contexto || !numero)
        return {};
    return ListasDasVendas(m_contexto->DM().Conexao()).NomeDoFornecedor(cdfor);
}

void PaginaDaRepresentacao::dbedit2Exit()
{
    if (!m_contexto)
        return;
    lblTransportadora->setText(nomeDoFornecedor(dbedit2->text()));
}

void PaginaDaRepresentacao::EdtCodConsigExit()
{
    if (m_contexto)
        lblConsignataria->setText(nomeDoFornecedor(EdtCodConsig->text()));
}

void PaginaDaRepresentacao::ConsultarObra()
{
    if (!m_contexto)
        return;
    QList<shell::FiltroDaConsulta> filtros;
    // The order's customer's works only (the customer known); a collector
    // of recyclables picks any destination.
    const bool coleta = m_contexto->EmpresaAtual().REVINSREC().trimmed().toUpper() == u"S";
    if (m_cliente > 0 && !coleta)
        filtros << shell::FiltroDaConsulta{u"cdcli"_s, shell::FiltroDaConsulta::Operador::Igual, m_cliente};
    // Columns and titles pair up by position, "deobra" under "Nome" and so on; the column named
    // after them is the one whose value comes back. An empty answer leaves the field and the name
    // as they were.
    const QString codigo = registers::ConsultarCodigoNaTabela(*m_contexto, u"t_obras"_s,
                                                              {u"deobra"_s, u"endobra"_s, u"cdobra"_s},
                                                              {u"Nome"_s, u"Endereço"_s, u"Código"_s}, u"cdobra"_s, filtros);
    if (codigo.isEmpty())
        return;
    EdtObra->setText(codigo);
    EdtObraExit();
}

// Shared by the carrier and the consignee, both suppliers in t_for; the caller passes the field
// and label to fill. Suppliers whose ativofor is "N" are left out.
void PaginaDaRepresentacao::consultarFornecedor(QLineEdit *caixa, QLabel *nome)
{
    if (!m_contexto)
        return;
    const QString codigo = registers::ConsultarCodigoNaTabela(
        *m_contexto, u"t_for"_s, {u"defor"_s, u"cdfor"_s}, {u"Nome"_s, u"Código"_s}, u"cdfor"_s,
        {shell::FiltroDaConsulta{u"ativofor"_s, shell::FiltroDaConsulta::Operador::Diferente, u"N"_s}});
    if (codigo.isEmpty())
        return;
    caixa->setText(codigo);
    caixa->setFocus();
    // Set here because filling the field by code does not run its exit handler.
    nome->setText(nomeDoFornecedor(codigo));
}

void PaginaDaRepresentacao::ConsultarTransportadora() { consultarFornecedor(dbedit2, lblTransportadora); }

void PaginaDaRepresentacao::ConsultarConsignataria() { consultarFornecedor(EdtCodConsig, lblConsignataria); }

void PaginaDaRepresentacao::AbrirCadastroDeObras()
{
    if (!m_contexto)
        return;
    registers::TF_CadObras *obras = nullptr;
    try {
        // The pointer is released because the screen stays open after this method returns; an
        // owner local to it would destroy the window straight away. From here WA_DeleteOnClose
        // frees it.
        obras = shell::CriarTela<registers::TF_CadObras>(*m_contexto, u"TF_CadObras", *m_contexto, window()).release();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    obras->setAttribute(Qt::WA_DeleteOnClose);
    obras->Tag = 1;
    // A customer of 0 or below counts as unknown: the screen gets an empty code and its customer
    // field is not touched.
    obras->cdcli = m_cliente > 0 ? QString::number(m_cliente) : QString();
    if (m_cliente > 0)
        obras->edCliente->setText(QString::number(m_cliente));
    obras->setModal(false);
    obras->show();
}

void PaginaDaRepresentacao::PreencherCidades(QComboBox *lista)
{
    if (!m_contexto)
        return;
    // The cities are read from the database at each call and the first becomes the current one;
    // with none found the list stays empty.
    lista->clear();
    lista->addItems(ListasDasVendas(m_contexto->DM().Conexao()).Cidades());
    if (lista->count() > 0)
        lista->setCurrentIndex(0);
}

// Serves two purposes: filling the city lists as the focus enters them, and opening the
// consultation that belongs to the code field where F2 was pressed.
bool PaginaDaRepresentacao::eventFilter(QObject *objeto, QEvent *evento)
{
    // Entering the list (not the window coming back to the front).
    if (evento->type() == QEvent::FocusIn && (objeto == cmbLocalEntregaTransp || objeto == cmbLocalEntregaConsig) &&
        static_cast<QFocusEvent *>(evento)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason) {
        // Closing the drop-down returns the focus with the popup reason; without that exclusion
        // the refill would replace the city just picked with the first one. The false below lets
        // the combo box handle the focus event as usual.
        PreencherCidades(static_cast<QComboBox *>(objeto));
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    if (k->key() == Qt::Key_F2) {
        if (objeto == EdtObra)
            ConsultarObra();
        else if (objeto == dbedit2)
            ConsultarTransportadora();
        else if (objeto == EdtCodConsig)
            ConsultarConsignataria();
        else
            return QWidget::eventFilter(objeto, evento);
        // The key is consumed only when one of the three code fields had it; F2 on another control
        // goes on to the base class.
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace vx::sales
