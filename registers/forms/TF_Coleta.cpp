/*
 * Turns typed code, weight and price into lines of ltvItens, keeps their total, then saves the
 * collection and prints its order. Leaving an edit drives the work: the code loads m_item, and the
 * price is checked against it before the line is added, so the code must be read first. The total
 * is ValorOriginal plus Diferenca, and adding or removing a line zeroes Diferenca. Two of the
 * dialogs answer by writing confirmou, cdfor or Autorizado into TF_Coleta, which resets them
 * before each opening. Saving and removal read weights and prices back from the grid's texts.
 */
#include "registers/forms/TF_Coleta.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "core/ui/TeclasDaTela.h"
#include "registers/forms/Controles.h"
#include "registers/rentals/ConsultasDaLocacao.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

using rentals::PrecoDaColeta;

// The texts of weights and prices: "." groups thousands, "," is the decimal
// separator; what does not read is 0.
Currency ler(const QString &t)
{
    // Every point is dropped before parsing, so "1.234,5" is read as 1234,5 and "12.5" as 125.
    QString s = t;
    s.remove(u'.');
    return Currency::parse(s.trimmed()).value_or(Currency());
}

// ",0.00##": two to four decimals.
QString quatroCasas(Currency v)
{
    // Starts from four decimals and drops trailing zeros while more than two decimals remain:
    // "12,5000" becomes "12,500", then "12,50", where the comma and two digits are left and the
    // loop stops. "1,2345" is not shortened.
    QString t = v.toString(4, true);
    while (t.endsWith(u'0') && t.indexOf(u',') >= 0 && t.size() - t.indexOf(u',') > 3)
        t.chop(1);
    return t;
}

// Completes what the operator typed so that it has a whole part and a comma: "" gives "0,00", ",5"
// gives "0,5" and "7" gives "7,00". It does not check the digits; ler does the parsing.
QString normalizar(const QString &t)
{
    QString s = t.trimmed();
    if (s.isEmpty())
        return u"0,00"_s;
    if (s.startsWith(u','))
        s.prepend(u'0');
    if (!s.contains(u','))
        s += u",00";
    return s;
}

QLabel *rotulo(QWidget *dono, const char *nome, const QString &texto)
{
    auto *l = new QLabel(texto, dono);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

// Builds the widgets and connects them, but reads neither item nor supplier; the first showEvent
// prepares the collection through SpeedButton2Click.
TF_Coleta::TF_Coleta(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"TF_Coleta"_s);
    setWindowTitle(u"Coleta"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *entrada = new QGridLayout;
    entrada->addWidget(new QLabel(u"CÓDIGO"_s, this), 0, 0);
    entrada->addWidget(new QLabel(u"PESO"_s, this), 0, 1);
    entrada->addWidget(new QLabel(u"PREÇO"_s, this), 0, 2);
    EdtCodigo = CaixaDoCadastro(this, "EdtCodigo", 0);
    edtPeso = CaixaDoCadastro(this, "edtPeso", 0);
    edtPreco = CaixaDoCadastro(this, "edtPreco", 0);
    entrada->addWidget(EdtCodigo, 1, 0);
    entrada->addWidget(edtPeso, 1, 1);
    entrada->addWidget(edtPreco, 1, 2);
    raiz->addLayout(entrada);
    lbProduto = rotulo(this, "lbProduto", {});
    raiz->addWidget(lbProduto);
    ltvItens = new QTreeWidget(this);
    ltvItens->setObjectName(u"ltvItens"_s);
    ltvItens->setRootIsDecorated(false);
    ltvItens->setColumnCount(6);
    ltvItens->setHeaderLabels({u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"PESO"_s, u"PREÇO"_s, u"TOTAL"_s, u"EMPRESA"_s});
    // The hidden column carries the item's cdemp with its line, and speedbutton3Click reads it
    // back when saving. The column numbers are used by position there and in RemoverLinha, so a
    // change of order must reach both.
    ltvItens->setColumnHidden(5, true);
    raiz->addWidget(ltvItens, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(u"OPERADOR:"_s, this));
    lboperador = rotulo(this, "lboperador", {});
    rodape->addWidget(lboperador);
    lbfornecedor = rotulo(this, "lbfornecedor", u"FORNECEDOR PADRÃO"_s);
    rodape->addWidget(lbfornecedor, 1);
    rodape->addWidget(new QLabel(u"TOTAL: R$"_s, this));
    lbTotal = rotulo(this, "lbTotal", u"0,00"_s);
    lbTotal->setToolTip(u"Click para arredondar o valor"_s);
    // A QLabel has no double-click signal, so eventFilter catches the event and opens the
    // rounding.
    lbTotal->installEventFilter(this);
    rodape->addWidget(lbTotal);
    rodape->addWidget(new QLabel(u"F4"_s, this));
    speedbutton3 = BotaoDaBarra(this, rodape, "speedbutton3", u"FINALIZAR"_s);
    SpeedButton2 = BotaoDaBarra(this, rodape, "SpeedButton2", u"Nova Coleta"_s);
    raiz->addLayout(rodape);

    // Weights and prices take digits, "," and "." (read later as the
    // thousands point) and drop any other key without a word.
    ui::TeclasDaTela::de(this)
        .enterAvanca({EdtCodigo, edtPeso, edtPreco, ltvItens})
        .somenteDigitos(edtPeso, {}, u",."_s)
        .somenteDigitos(edtPreco, {}, u",."_s);
    // F4 and Delete are handled in eventFilter, so they work from whichever of these controls has
    // the focus.
    for (QWidget *w : std::initializer_list<QWidget *>{EdtCodigo, edtPeso, edtPreco, ltvItens, speedbutton3})
        w->installEventFilter(this);
    setTabOrder(EdtCodigo, edtPeso);
    setTabOrder(edtPeso, edtPreco);
    setTabOrder(edtPreco, speedbutton3);
    // editingFinished comes both on Enter and when the edit loses the focus, so these handlers can
    // run again on text they have already formatted. A setText from code does not raise it.
    connect(EdtCodigo, &QLineEdit::editingFinished, this, &TF_Coleta::EdtCodigoExit);
    connect(edtPeso, &QLineEdit::editingFinished, this, &TF_Coleta::edtPesoExit);
    connect(edtPreco, &QLineEdit::editingFinished, this, &TF_Coleta::edtPrecoExit);
    connect(speedbutton3, &QPushButton::clicked, this, &TF_Coleta::speedbutton3Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TF_Coleta::SpeedButton2Click);
    // The edit that holds the focus is painted; the others stay white.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        for (QLineEdit *e : {EdtCodigo, edtPeso, edtPreco})
            e->setStyleSheet(e == agora ? u"background-color: #99b4d1;"_s : u"background-color: white;"_s);
    });
    lboperador->setText(m_contexto.UsuarioAtual().DEUSU().trimmed());
}

TF_Coleta::~TF_Coleta()
{
    // Runs while the object is still a whole TF_Coleta; the child widgets are deleted later, by
    // the base class destructor.
    DesligarDoFormulario(this);
}

void TF_Coleta::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento) || m_mostrado)
        return;
    // The flag lets the form be hidden and shown again without SpeedButton2Click wiping the lines
    // already entered.
    m_mostrado = true;
    SpeedButton2Click();
}

// Queries the database at each call and keeps nothing itself. An Error passes through to the
// caller, which shows its message.
TF_Coleta::Item TF_Coleta::lerItem(int codigo)
{
    return rentals::ConsultasDaLocacao(m_contexto.DM().Conexao()).Item(codigo);
}

TF_Coleta::Fornecedor TF_Coleta::lerFornecedor(int codigo)
{
    return rentals::ConsultasDaLocacao(m_contexto.DM().Conexao()).Fornecedor(codigo);
}

// Brings the form back to an empty collection. It runs on the first showing, on the "Nova Coleta"
// button and after a successful save. It asks for no confirmation, so lines not yet saved are
// dropped.
void TF_Coleta::SpeedButton2Click()
{
    ltvItens->clear();
    try {
        // A failed read is reported but does not stop the reset: m_fornecedor keeps its earlier
        // value and the fields below are still cleared.
        m_fornecedor = lerFornecedor(m_contexto.ConfigAtual().CDFORPADRAO());
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    lbfornecedor->setText(m_fornecedor.defor);
    Diferenca = {};
    ValorOriginal = {};
    m_total.zerar();
    cdfor = 0;
    EdtCodigo->clear();
    edtPeso->setText(u"0,00"_s);
    edtPreco->setText(u"0,00"_s);
    lbTotal->setText(u"0,00"_s);
    lbProduto->clear();
    EdtCodigo->setFocus();
}

// Loads m_item for the typed code, shows its description and proposes its valcmp as the price. An
// empty code changes nothing, so passing through the blank edit does not disturb the form.
void TF_Coleta::EdtCodigoExit()
{
    const QString t = EdtCodigo->text().trimmed();
    if (t.isEmpty())
        return;
    bool ok = false;
    int codigo = t.toInt(&ok);
    // A minus sign is dropped, in the number and in the edit: "-15" is looked up and shown as 15.
    if (ok && codigo < 0) {
        codigo = -codigo;
        EdtCodigo->setText(QString::number(codigo));
    }
    try {
        // Text that is not a whole number gives a default Item instead of a query.
        m_item = ok ? lerItem(codigo) : Item{};
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    lbProduto->setText(m_item.deitem);
    edtPreco->setText(m_item.valcmp.toString(2, true));
}

void TF_Coleta::edtPesoExit()
{
    // Rewrites the weight in the form the line will store: "7" becomes "7,00", "2,3456" stays as
    // typed, and an empty or unreadable text becomes "0,00".
    edtPeso->setText(quatroCasas(ler(normalizar(edtPeso->text()))));
}

void TF_Coleta::mostrarTotal()
{
    // With ValorOriginal 100,37 and Diferenca -0,37 the label shows 100,00.
    lbTotal->setText((ValorOriginal + Diferenca).toString(2, true));
}

// Formats the price, has ConferirPreco judge it against the item's two prices, and then adds the
// line. A price above the maximum stops here with no line; one that needs a release goes through
// TF_AutorizaCompraMax first; a free one goes straight on.
void TF_Coleta::edtPrecoExit()
{
    lbProduto->clear();
    edtPreco->setText(quatroCasas(ler(normalizar(edtPreco->text()))));
    const Currency preco = ler(edtPreco->text());
    switch (rentals::ConferirPreco(preco, m_item.valcmp, m_item.valcmpmax)) {
    case PrecoDaColeta::AcimaDoMaximo:
        MensagemOK(u"O preço praticado é maior que o Preço máximo permitido!"_s);
        // The normal price comes back and the focus returns to the edit, so the operator must
        // leave the price again before a line is added.
        edtPreco->setText(m_item.valcmp.toString(2, false));
        edtPreco->setFocus();
        return;
    case PrecoDaColeta::PrecisaLiberacao: {
        // Cleared before the dialog opens, so leaving it with Esc counts as a refusal and an
        // earlier release is not reused.
        Autorizado = false;
        TF_AutorizaCompraMax autorizacao(m_contexto, *this, quatroCasas(preco), quatroCasas(m_item.valcmp));
        autorizacao.exec();
        try {
            // The item is read again after the dialog, using the code still in EdtCodigo, which is
            // cleared only once the line is added.
            m_item = lerItem(EdtCodigo->text().trimmed().toInt());
        } catch (const Error &e) {
            MensagemOK(e.message());
        }
        lbProduto->setText(m_item.deitem);
        // A refusal does not cancel the line, it only lowers the price. With a normal price of
        // 2,00 and 2,50 typed, a refused release adds the line at 2,00, a granted one at 2,50.
        if (!Autorizado)
            edtPreco->setText(m_item.valcmp.toString(2, false));
        break;
    }
    case PrecoDaColeta::Livre:
        break;
    }
    const Currency peso = ler(normalizar(edtPeso->text()));
    // The price is read from the edit again because the release step may have replaced it; the
    // value in preco is the one first typed.
    const Currency precoFinal = ler(normalizar(edtPreco->text()));
    // A zero weight, a zero price or an item without a positive code adds nothing. The typed
    // values then stay in the edits and the focus goes back to the code.
    if (peso != Currency() && precoFinal != Currency() && m_item.cditem > 0) {
        const Currency linha = rentals::ValorDaLinha(peso, precoFinal);
        // The rounding was agreed for the old total, so a new line discards it. If 100,37 had been
        // rounded to 100,00 and a line of 10,00 comes in, the total is 110,37, not 110,00.
        m_total.adicionar(linha);
        ValorOriginal = m_total.valor();
        Diferenca = {};
        mostrarTotal();
        auto *i = new QTreeWidgetItem(ltvItens, {QString::number(m_item.cditem), m_item.deitem, edtPeso->text(),
                                                 edtPreco->text(), linha.toString(2, true),
                                                 QString::number(m_item.cdemp)});
        // Leaves no current line, so a Delete pressed while typing the next item removes nothing
        // until the operator picks a line.
        ltvItens->setCurrentItem(nullptr);
        Q_UNUSED(i);
        EdtCodigo->clear();
        edtPeso->setText(u"0,00"_s);
        edtPreco->setText(u"0,00"_s);
    }
    EdtCodigo->setFocus();
}

// Removes the picked line and takes its value off the total. The line must be both current and
// selected; otherwise nothing happens.
void TF_Coleta::RemoverLinha()
{
    QTreeWidgetItem *i = ltvItens->currentItem();
    if (!i || !i->isSelected())
        return;
    // The value is worked out again from the line's own weight and price texts, by the same
    // ValorDaLinha that added it. It must be done before the delete, which also takes the row out
    // of the tree.
    const Currency linha = rentals::ValorDaLinha(ler(i->text(2)), ler(i->text(3)));
    delete i;
    // The second argument tells whether the grid is now empty, so the count has to be taken after
    // the delete.
    m_total.remover(linha, ltvItens->topLevelItemCount() == 0);
    ValorOriginal = m_total.valor();
    Diferenca = {};
    mostrarTotal();
    EdtCodigo->setFocus();
}

// Opens the rounding dialog if PodeArredondar accepts the user's discount and increase limits;
// otherwise the double click has no effect.
void TF_Coleta::lbTotalDblClick()
{
    const TT_USERS &u = m_contexto.UsuarioAtual();
    if (!rentals::PodeArredondar(u.DESCMAXCOL(), u.ACRMAXCOL()))
        return;
    // The dialog starts from ValorOriginal, not from the total on display, so a second rounding
    // replaces the first instead of adding to it.
    TF_ArredondarValorDaColeta d(ValorOriginal, u.DESCMAXCOL(), u.ACRMAXCOL(), this);
    Diferenca = {};
    // Esc, or closing the window, keeps the total as it was.
    Diferenca = d.exec() == QDialog::Accepted ? d.Diferenca : Currency();
    mostrarTotal();
    speedbutton3->setFocus();
}

// Prints the order of a collection that is already saved. The form is created by its registered
// name and called through Qt's meta-object, so this unit needs no header for it; ImprimirOrdem
// must remain invokable with this signature.
void TF_Coleta::imprimirOrdem(qint64 numero)
{
    // The pointer owns the form even though it also has a parent: deleting a child removes it from
    // its parent, so it is not deleted twice.
    std::unique_ptr<QWidget> ordem(m_contexto.Telas().criar(u"TF_RelColeta"_s, m_contexto, this));
    if (!ordem) {
        MensagemOK(u"A coleta %1 foi gravada, mas a ordem de pagamento não está disponível nesta instalação."_s.arg(numero));
        return;
    }
    ordem->setProperty("destino", destinoDaOrdem);
    bool impressa = false;
    // The direct call returns only after ImprimirOrdem has finished, so the form is not destroyed
    // while it is working.
    QMetaObject::invokeMethod(ordem.get(), "ImprimirOrdem", Qt::DirectConnection, Q_RETURN_ARG(bool, impressa),
                              Q_ARG(qlonglong, numero));
}

// Asks for the collector and password, saves the lines with the total and its rounding, prints the
// order and starts a new collection. Without confirmation it returns with the lines still in the
// grid.
void TF_Coleta::speedbutton3Click()
{
    // The dialog writes both values; resetting them makes a cancelled dialog read as not confirmed
    // and with no new supplier.
    confirmou = false;
    cdfor = 0;
    {
        TF_ConsultaFornecedorPorTelefone dados(m_contexto, *this, m_fornecedor.cdfor);
        dados.exec();
    }
    try {
        // A positive cdfor is the supplier the dialog has just obtained for the collector.
        // Otherwise the default supplier is read again from the configuration.
        m_fornecedor = cdfor > 0 ? lerFornecedor(cdfor) : lerFornecedor(m_contexto.ConfigAtual().CDFORPADRAO());
        if (cdfor > 0)
            lbfornecedor->setText(m_fornecedor.defor);
        if (!confirmou)
            return;
        rentals::ColetaParaGravar c;
        c.cdemp = m_contexto.EmpresaAtual().CDEMP();
        c.cdusu = m_contexto.UsuarioAtual().CDUSU();
        c.cdfor = m_fornecedor.cdfor;
        c.empfor = m_fornecedor.cdemp;
        // The name comes from the label, where the dialog left what the operator typed. It can
        // therefore differ from the name of the supplier in cdfor.
        c.nome = lbfornecedor->text().trimmed();
        c.hostname = NomeDoComputador();
        c.ip = IpLocal();
        c.emissao = m_contexto.Relogio().now();
        // The sum of the lines and its rounding go separately: 100,37 and -0,37, not 100,00.
        c.subtotal = ValorOriginal;
        c.diferenca = Diferenca;
        for (int i = 0; i < ltvItens->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *l = ltvItens->topLevelItem(i);
            // Columns 0, 5, 2 and 3 are the item, its cdemp, the weight and the price. The total
            // in column 4 is display only and is not read.
            c.linhas << rentals::LinhaDaColeta{l->text(0).toInt(), l->text(5).toInt(), ler(l->text(2)), ler(l->text(3))};
        }
        // Saving comes first because the order is printed by the number it returns. If it throws,
        // the grid is not cleared and the operator can try again.
        const qint64 numero = rentals::GravarColeta(m_contexto.DM().Conexao(), c);
        imprimirOrdem(numero);
        SpeedButton2Click();
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

bool TF_Coleta::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lbTotal && evento->type() == QEvent::MouseButtonDblClick) {
        lbTotalDblClick();
        return true;
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    // F4 does not save; it moves the focus to FINALIZAR, and only when there is a line. The key is
    // consumed in both cases.
    if (k->key() == Qt::Key_F4) {
        if (ltvItens->topLevelItemCount() > 0)
            speedbutton3->setFocus();
        return true;
    }
    if (k->key() == Qt::Key_Delete)
        RemoverLinha(); // the key still acts in the edit
    return QDialog::eventFilter(objeto, evento);
}

TF_ConsultaFornecedorPorTelefone::TF_ConsultaFornecedorPorTelefone(shell::IContextoDoMenu &contexto, TF_Coleta &coleta,
                                                                   int cdforDaColeta)
    : QDialog(&coleta), m_contexto(contexto), m_coleta(coleta), m_cdfor(cdforDaColeta)
{
    setObjectName(u"TF_ConsultaFornecedorPorTelefone"_s);
    setWindowTitle(u"Dados do coletor"_s);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(u"Digite o nome do Coletor"_s, this));
    auto *linha = new QHBoxLayout;
    DBEdit1 = CaixaDoCadastro(this, "DBEdit1", 100);
    EmMaiusculas(DBEdit1);
    linha->addWidget(DBEdit1, 1);
    SpeedButton1 = BotaoDaBarra(this, linha, "SpeedButton1", u"F2"_s);
    SpeedButton1->setToolTip(u"Pesquisar F4"_s);
    raiz->addLayout(linha);
    raiz->addWidget(new QLabel(u"Confirme a sua senha"_s, this));
    edtsenha = CaixaDoCadastro(this, "edtsenha", 0);
    edtsenha->setEchoMode(QLineEdit::Password);
    raiz->addWidget(edtsenha);
    auto *botoes = new QHBoxLayout;
    btnConfirmar = BotaoDaBarra(this, botoes, "btnConfirmar", u"Confirmar"_s);
    btnCancelar = BotaoDaBarra(this, botoes, "btnCancelar", u"Cancelar"_s);
    raiz->addLayout(botoes);
    auto *teclas = new TeclasDoCadastro(this);
    teclas->Avancar(DBEdit1);
    teclas->Avancar(edtsenha);
    teclas->AoF2(DBEdit1, [this] { PesquisarClick(); });
    // Enter goes past the search button, which F2 stands for.
    ui::TeclasDaTela::de(this).enterPassa({SpeedButton1});
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_ConsultaFornecedorPorTelefone::PesquisarClick);
    connect(btnConfirmar, &QPushButton::clicked, this, &TF_ConsultaFornecedorPorTelefone::ConfirmarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Keeps Nome in step with typing. setText does not raise editingFinished, so the code that
    // fills the edit assigns Nome itself.
    connect(DBEdit1, &QLineEdit::editingFinished, this, [this] { Nome = DBEdit1->text(); });
    // The name shown is the collection's current supplier (the default one).
    if (const auto nome = rentals::ConsultasDaLocacao(m_contexto.DM().Conexao()).NomeDoFornecedor(cdforDaColeta))
        DBEdit1->setText(*nome);
    Nome = DBEdit1->text();
}

// Lets the operator pick a supplier and puts its name in the edit. The column list and the title
// list match by position, so an entry added to one needs its pair in the other. An empty answer
// leaves the name as it was.
void TF_ConsultaFornecedorPorTelefone::PesquisarClick()
{
    const QString codigo = ConsultarCodigoNaTabela(
        m_contexto, u"t_for"_s,
        {u"defor"_s, u"fant"_s, u"endfor"_s, u"baifor"_s, u"cidfor"_s, u"estfor"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s,
         u"cdfor"_s, u"cdemp"_s},
        {u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s,
         u"Código"_s, u"Emp"_s},
        u"cdfor"_s);
    if (codigo.isEmpty())
        return;
    if (const auto nome = rentals::ConsultasDaLocacao(m_contexto.DM().Conexao()).NomeDoFornecedor(codigo.toInt())) {
        DBEdit1->setText(*nome);
        Nome = DBEdit1->text();
    }
}

// Checks the password first, then obtains a supplier if one is needed, and closes only when both
// have worked. The results are written straight into the collection form, which reads them once
// exec returns.
void TF_ConsultaFornecedorPorTelefone::ConfirmarClick()
{
    Nome = DBEdit1->text();
    try {
        m_coleta.confirmou = m_contexto.DM().Confirmarusuario(edtsenha->text());
    } catch (const Error &e) {
        m_coleta.confirmou = false;
        MensagemOK(e.message());
        return;
    }
    if (!m_coleta.confirmou) {
        MensagemOK(u"Senha não confere!"_s);
        edtsenha->clear();
        edtsenha->setFocus();
        return;
    }
    // Without a default supplier the collector becomes a supplier of his own,
    // with the default account of purchases, so the register can pay him.
    if (m_cdfor <= 0 && !Nome.trimmed().isEmpty()) {
        try {
            m_coleta.cdfor = rentals::ConsultasDaLocacao(m_contexto.DM().Conexao())
                                 .FornecedorDoColetor(Nome, m_contexto.EmpresaAtual().CDEMP(),
                                                      m_contexto.ConfigAtual().CODREDCOMPRAPADRAO());
        } catch (const Error &e) {
            // The password had already set this to true. Without the reset, closing the dialog
            // after this failure would let speedbutton3Click go on and save.
            m_coleta.confirmou = false;
            MensagemOK(e.message());
            return;
        }
    }
    // speedbutton3Click takes the saved name from this label, unless cdfor is positive and it
    // first puts that supplier's name there.
    m_coleta.lbfornecedor->setText(Nome.trimmed());
    accept();
}

// Takes both prices as ready-made texts because it only displays them; the comparison was made in
// edtPrecoExit. The answer goes back through Autorizado in the collection form.
TF_AutorizaCompraMax::TF_AutorizaCompraMax(shell::IContextoDoMenu &contexto, TF_Coleta &coleta,
                                           const QString &praticado, const QString &normal)
    : QDialog(&coleta), m_contexto(contexto), m_coleta(coleta)
{
    setObjectName(u"TF_AutorizaCompraMax"_s);
    setWindowTitle(u"Autorização"_s);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(u"Autorização"_s, this));
    raiz->addWidget(new QLabel(u"Preço Praticado R$: "_s, this));
    lbPrecoPraticado = rotulo(this, "lbPrecoPraticado", praticado);
    raiz->addWidget(lbPrecoPraticado);
    raiz->addWidget(new QLabel(u"Preço Normal R$: "_s, this));
    lbPrecoNormal = rotulo(this, "lbPrecoNormal", normal);
    raiz->addWidget(lbPrecoNormal);
    raiz->addWidget(new QLabel(u"Autenticação"_s, this));
    raiz->addWidget(new QLabel(u"Usuário: "_s, this));
    edtusuario = CaixaDoCadastro(this, "edtusuario", 0);
    EmMaiusculas(edtusuario);
    raiz->addWidget(edtusuario);
    raiz->addWidget(new QLabel(u"Senha: "_s, this));
    edtsenha = CaixaDoCadastro(this, "edtsenha", 0);
    edtsenha->setEchoMode(QLineEdit::Password);
    raiz->addWidget(edtsenha);
    auto *botoes = new QHBoxLayout;
    btnConfirmar = BotaoDaBarra(this, botoes, "btnConfirmar", u"Confirmar"_s);
    btnFechar = BotaoDaBarra(this, botoes, "btnFechar", u"Fechar"_s);
    raiz->addLayout(botoes);
    auto *teclas = new TeclasDoCadastro(this);
    teclas->Avancar(edtusuario);
    teclas->Avancar(edtsenha);
    connect(btnConfirmar, &QPushButton::clicked, this, &TF_AutorizaCompraMax::ConfirmarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] {
        m_coleta.Autorizado = false;
        reject();
    });
    edtusuario->setFocus();
}

// Releases the price when the given user and password are accepted. An error or a refusal keeps
// the dialog open for another attempt, with Autorizado still false.
void TF_AutorizaCompraMax::ConfirmarClick()
{
    bool liberado = false;
    try {
        liberado = rentals::AutorizaCompraAcimaDoPreco(m_contexto.DM().Conexao(), &m_contexto.Tentativas(),
                                                       edtusuario->text(), edtsenha->text());
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    if (!liberado) {
        MensagemOK(u"Não autorizado!"_s);
        edtusuario->setFocus();
        return;
    }
    m_coleta.Autorizado = true;
    accept();
}

// NovoValor starts equal to the original total, so confirming an untouched value gives a zero
// Diferenca.
TF_ArredondarValorDaColeta::TF_ArredondarValorDaColeta(Currency valorOriginal, Currency descMax, Currency acrMax,
                                                       QWidget *dono)
    : QDialog(dono), ValorOriginal(valorOriginal), NovoValor(valorOriginal), m_descMax(descMax), m_acrMax(acrMax)
{
    setObjectName(u"TF_ArredondarValorDaColeta"_s);
    setWindowTitle(u"Alterar valor da coleta"_s);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(u"Arredondar valor"_s, this));
    Edit1 = CaixaDoCadastro(this, "Edit1", 0);
    Edit1->setText(valorOriginal.toString(2, true));
    ui::TeclasDaTela::de(this).somenteDigitos(Edit1, {}, u",."_s);
    raiz->addWidget(Edit1);
    auto *botoes = new QHBoxLayout;
    btnConfirmar = BotaoDaBarra(this, botoes, "btnConfirmar", u"Confirmar"_s);
    raiz->addLayout(botoes);
    auto *teclas = new TeclasDoCadastro(this);
    teclas->Avancar(Edit1);
    connect(Edit1, &QLineEdit::editingFinished, this, &TF_ArredondarValorDaColeta::Edit1Exit);
    connect(btnConfirmar, &QPushButton::clicked, this, [this] {
        // The value is checked again on the click, and a refused one keeps the dialog open.
        if (Edit1Exit())
            accept();
    });
    Edit1->setFocus();
}

// Reads the new total, works out Diferenca and has ConferirArredondamento test it against the two
// limits. From 100,37, typing "100" gives NovoValor 100,00 and Diferenca -0,37. The signed
// difference is what the collection form takes when the dialog is accepted.
bool TF_ArredondarValorDaColeta::Edit1Exit()
{
    QString t = Edit1->text();
    // Points go as thousands marks and the minus is dropped, so "-1.250,00" is read as 1250,00.
    // Text that still does not parse counts as zero.
    t.remove(u'.').remove(u'-').remove(u'/');
    const Currency v = Currency::parse(normalizar(t)).value_or(Currency());
    Edit1->setText(v.toString(2, true));
    NovoValor = v;
    Diferenca = NovoValor - ValorOriginal;
    if (const auto recusa = rentals::ConferirArredondamento(ValorOriginal, NovoValor, m_descMax, m_acrMax)) {
        MensagemOK(*recusa);
        Edit1->setText(ValorOriginal.toString(2, true));
        // Both results go back along with the text, so a refused value leaves no difference
        // behind.
        Diferenca = {};
        NovoValor = ValorOriginal;
        Edit1->setFocus();
        return false;
    }
    return true;
}

} // namespace vx::registers
