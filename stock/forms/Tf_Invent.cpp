/*
 * Builds and drives the stock count dialog around one in-memory list, m_lista, which the table
 * only mirrors. Searches, imported lists and collector files change m_lista, typed counts go into
 * it through contagemDigitada, and mostrarLista then redraws the table from it. Concluding hands
 * the list to ConcluirContagem, opens a report and empties the list, in that order, because the
 * report may still read its lines. Row numbers in the table are used directly as positions in
 * m_lista, so a change to the list has to be followed by a redraw before the next row is used.
 */
#include "stock/forms/Tf_Invent.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/report/RelatorioNaHome.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ArquivoGravado.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "core/util/Texts.h"
#include "core/util/VendrixHome.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/inventory/ArquivosDaContagem.h"
#include "stock/inventory/RelatoriosDoEstoque.h"
#include "stock/inventory/TextoDoEstoque.h"
#include "stock/products/ListasDoEstoque.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// The order is shared by three places that must change together: this enum, the header labels in
// the constructor and the cell texts in mostrarLista. cTotalDeColunas stays last, so its value, 9,
// is the number of columns.
enum Coluna { cCodigo, cDescricao, cUnd, cFabricante, cValor, cSaldo, cContagem, cEntrada, cSaida, cTotalDeColunas };

// Keeps "not counted" apart from "counted as zero": a missing value gives an empty cell, while a
// zero is still written as a number.
QString qtd(const std::optional<Currency> &v)
{
    return v ? texto::quantidade(*v, 2) : QString();
}

} // namespace

// Builds every widget with the dialog as parent, which owns and deletes them, then wires the keys
// and signals. No data is read here: the combos stay empty until showEvent calls FormShow.
Tf_Invent::Tf_Invent(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_Invent"_s);
    setWindowTitle(u"Inventário de Estoque..."_s);
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    // Takes the member pointer by reference, so one call both creates the combo and fills the
    // field. No call asks for an editable combo, so the user can only pick entries that this class
    // added, and the code that parses those texts relies on it.
    auto combo = [this](QComboBox *&c, const char *nome, bool editavel = false) {
        c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(editavel);
    };
    combo(cbemp, "cbemp");
    data = new QDateEdit(this);
    data->setObjectName(u"data"_s);
    data->setDisplayFormat(u"dd/MM/yyyy"_s);
    Edit1 = ui::controles::campoObservado(this, "Edit1");
    stFor = new QLabel(this);
    stFor->setObjectName(u"stFor"_s);
    Edit2 = ui::controles::campoObservado(this, "Edit2");
    deitem = ui::controles::campoObservado(this, "deitem");
    combo(cbfab, "cbfab");
    combo(cbgrupo, "cbgrupo");
    combo(cbsubgrupo, "cbsubgrupo");
    combo(cbempitem, "cbempitem");
    g->addWidget(new QLabel(u"Depósito"_s, this), 0, 0);
    g->addWidget(cbemp, 0, 1);
    g->addWidget(new QLabel(u"Data"_s, this), 0, 2);
    g->addWidget(data, 0, 3);
    g->addWidget(new QLabel(u"Item da Empresa:"_s, this), 0, 4);
    g->addWidget(cbempitem, 0, 5);
    // Pairs a text box with its F2 button and returns the row as a layout, which the grid takes
    // over in addLayout.
    auto f2 = [this](QPushButton *&b, const char *nome, QLineEdit *caixa) {
        b = new QPushButton(u"F2"_s, this);
        b->setObjectName(QString::fromLatin1(nome));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
        // would then click one of them. Enter has its own meaning on this screen, so this is
        // turned off here, in botao and for SpeedButton1.
        b->setAutoDefault(false);
        auto *linha = new QHBoxLayout;
        linha->addWidget(caixa, 1);
        linha->addWidget(b);
        return linha;
    };
    g->addWidget(new QLabel(u"Fornecedor"_s, this), 1, 0);
    g->addLayout(f2(SpeedButton4, "SpeedButton4", Edit1), 1, 1);
    g->addWidget(stFor, 1, 2, 1, 2);
    g->addWidget(new QLabel(u"Cód.Prod"_s, this), 1, 4);
    g->addLayout(f2(SpeedButton2, "SpeedButton2", Edit2), 1, 5);
    g->addWidget(new QLabel(u"Descrição"_s, this), 2, 0);
    g->addWidget(deitem, 2, 1, 1, 5);
    g->addWidget(new QLabel(u"Fabricante"_s, this), 3, 0);
    g->addWidget(cbfab, 3, 1);
    g->addWidget(new QLabel(u"Grupo"_s, this), 3, 2);
    g->addWidget(cbgrupo, 3, 3);
    g->addWidget(new QLabel(u"Subgrupo"_s, this), 3, 4);
    g->addWidget(cbsubgrupo, 3, 5);
    v->addLayout(g);
    auto *opcoes = new QHBoxLayout;
    CheckBox1 = new QCheckBox(u"Mostrar itens desativados"_s, this);
    CheckBox2 = new QCheckBox(u"Ocultar Indisponíveis Para Venda"_s, this);
    CheckBox4 = new QCheckBox(u"Mostrar Codigo do Fabricante + Descrição "_s, this);
    SpeedButton1 = new QPushButton(u"OK"_s, this);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBox1, CheckBox2, CheckBox4, SpeedButton1})
        opcoes->addWidget(w);
    v->addLayout(opcoes);
    DBGrid1 = new QTableWidget(0, cTotalDeColunas, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Código"_s, u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Valor"_s,
                                        u"Saldo"_s, u"Contagem"_s, u"Entrada"_s, u"Saida"_s});
    DBGrid1->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing over a cell starts editing at once, but only in cContagem: mostrarLista removes the
    // editable flag from the cells of the other columns.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // Lets eventFilter see the grid's keys before the grid does, which is how DEL removes a line.
    DBGrid1->installEventFilter(this);
    v->addWidget(DBGrid1, 1);
    auto *rodape = new QHBoxLayout;
    lbItenscont = new QLabel(u"0"_s, this);
    lbItenscont->setObjectName(u"lbItenscont"_s);
    lbdeitem = new QLabel(this);
    lbdeitem->setObjectName(u"lbdeitem"_s);
    rodape->addWidget(new QLabel(u"Itens:"_s, this));
    rodape->addWidget(lbItenscont);
    rodape->addWidget(lbdeitem, 1);
    CheckBox3 = new QCheckBox(u"Imprimir todos os itens do inventário"_s, this);
    rodape->addWidget(CheckBox3);
    v->addLayout(rodape);
    auto *barra = new QHBoxLayout;
    auto botao = [this, barra](QPushButton *&b, const QString &texto, const char *nome, const QString &dica = {}) {
        b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        b->setAutoDefault(false);
        barra->addWidget(b);
    };
    botao(BitBtn6, u"Abrir Arquivo"_s, "BitBtn6");
    botao(BitBtn7, u"Importar"_s, "BitBtn7", u"Importar do arquivo"_s);
    botao(BitBtn8, u"Salvar"_s, "BitBtn8", u"Salvar arquivo"_s);
    barra->addStretch();
    botao(BitBtn5, u"Apagar"_s, "BitBtn5", u"Use DEL para eliminar uma linha"_s);
    botao(BitBtn4, u"Limpar"_s, "BitBtn4");
    botao(BitBtn1, u"Imprimir"_s, "BitBtn1", u"Relatório para contagem"_s);
    botao(BitBtn2, u"Concluir"_s, "BitBtn2");
    botao(BitBtn3, u"Fechar"_s, "BitBtn3");
    SpeedButton1->setAutoDefault(false);
    v->addLayout(barra);
    // A description without letters is a code or a barcode: Enter searches
    // it at once; any other moves on.
    ui::TeclasDaTela::de(this)
        .enterAvanca({data, cbgrupo, cbfab, cbemp, Edit1, Edit2, cbsubgrupo, deitem})
        .enterFaz(deitem,
                  [this] {
                      const QString t = deitem->text().trimmed();
                      if (t.isEmpty() || TemLetra(t))
                          return true;
                      SpeedButton1Click();
                      return false;
                  })
        .somenteDigitos(Edit2, u"\rInforme somente números!"_s)
        .colunasDecimais(DBGrid1, {cContagem});

    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    // activated fires only on a choice by the user, not when code fills the combo or sets its
    // index. FormShow can therefore refill cbemp without running cbempChange, and the same holds
    // for cbgrupo below.
    connect(cbemp, &QComboBox::activated, this, [this] { cbempChange(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    // Clearing is a full reload through FormShow: besides emptying the list it reads the combos
    // again and sets the date back to today.
    connect(BitBtn4, &QPushButton::clicked, this, [this] { FormShow(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    // editingFinished comes both on Enter and when the box loses the focus, so the code is looked
    // up however the user leaves it.
    connect(Edit1, &QLineEdit::editingFinished, this, [this] { sairDoFornecedor(); });
    connect(Edit2, &QLineEdit::editingFinished, this, [this] { sairDoCodigo(); });
    connect(cbgrupo, &QComboBox::activated, this, [this] { sairDoGrupo(); });
    // cellChanged also fires for cells written by the program; contagemDigitada tells the two
    // apart with m_mostrando.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int l, int c) { contagemDigitada(l, c); });
}

void Tf_Invent::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    // The first load happens once, so hiding and showing the dialog again keeps the list being
    // counted. The flag is set before the load, so a load that failed is not repeated on the next
    // show.
    if (!m_aberta) {
        m_aberta = true;
        try {
            FormShow();
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
}

// Puts the screen in its starting state: the right to conclude, the combos, today's date and an
// empty list. It can run many times, so each combo is cleared before it is filled.
void Tf_Invent::FormShow()
{
    Session &s = m_contexto.DM().Conexao();
    const auto &direitos = m_contexto.Direitos();
    // Any one of three grounds enables the conclude button: an administrator session,
    // administrator rights, or a right whose name starts with the prefix tested below.
    bool liberado = m_contexto.Sessao().administrador || direitos.administrador();
    // The rights come back upper-cased: the prefix is compared without case.
    for (const QString &d : direitos.nomes())
        if (d.startsWith(u"LiberarConcluir", Qt::CaseInsensitive))
            liberado = true;
    BitBtn2->setEnabled(liberado);
    CheckBox3->setChecked(true);
    const QString logada = QString::number(m_contexto.EmpresaAtual().CDEMP());
    cbempitem->clear();
    cbemp->clear();
    ListasDoEstoque listas(s);
    // cbempitem, which filters by the item's company, receives every company, while cbemp, the
    // company being counted, receives only those with a name.
    for (const CodigoEDescricao &e : listas.EmpresasComNome()) {
        cbempitem->addItem(QString::number(e.codigo));
        if (!e.descricao.trimmed().isEmpty())
            cbemp->addItem(QString::number(e.codigo));
    }
    // findText gives -1 when the logged company was left out of cbemp for having no name; max
    // turns that into 0, the first entry.
    cbemp->setCurrentIndex(std::max(0, cbemp->findText(logada)));
    cbgrupo->clear();
    // The blank first entry is how the user picks no group; the manufacturers get one too.
    cbgrupo->addItem(QString());
    // The code is padded to three digits, so group 7 is listed as "007-" and its description.
    // sairDoGrupo cuts the first three characters to get the code back, so padding and cut must
    // change together.
    for (const CodigoEDescricao &g : listas.GruposComDescricao())
        cbgrupo->addItem(texto::zeros(g.codigo, 3) + u'-' + g.descricao);
    cbfab->clear();
    cbfab->addItem(QString());
    cbfab->addItems(listas.Fabricantes());
    // Subgroups depend on the group, so this list stays empty until sairDoGrupo fills it.
    cbsubgrupo->clear();
    data->setDate(m_contexto.Relogio().today());
    m_lista.limpar();
    mostrarLista();
}

// Gives the code of the company whose stock is counted, which may differ from the logged one. With
// nothing selected the text is empty and the result is 0, which is why BitBtn2Click checks the
// combo first.
qint64 Tf_Invent::empresaContada() const
{
    return cbemp->currentText().trimmed().toLongLong();
}

// Collects the fields into one filter, searches for the company being counted and appends what it
// finds. A failed or empty search returns early and leaves both the list and the fields as they
// were.
void Tf_Invent::SpeedButton1Click()
{
    FiltroDaContagem f;
    f.descricao = deitem->text();
    f.fornecedor = Edit1->text();
    f.codigo = Edit2->text();
    f.empresaDoItem = cbempitem->currentText();
    f.grupo = cbgrupo->currentText();
    f.subgrupo = cbsubgrupo->currentText();
    f.fabricante = cbfab->currentText();
    f.ocultarIndisponiveis = CheckBox2->isChecked();
    f.mostrarDesativados = CheckBox1->isChecked();
    f.codigoDoFabricanteNaDescricao = CheckBox4->isChecked();
    QList<LinhaDaContagem> achados;
    try {
        achados = BuscarParaContagem(m_contexto.DM().Conexao(), f, empresaContada());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (achados.isEmpty()) {
        MensagemSimNao(u"Produto não disponível para venda, pesquisar outro?"_s);
        return;
    }
    for (const LinhaDaContagem &l : achados)
        m_lista.acrescentar(l); // a product already listed stays once
    // Selects the last line, ready for its count: a list of 3 that gains 2 products has 5 lines
    // and row 4 becomes current.
    mostrarLista(m_lista.tamanho() - 1);
    Edit2->clear();
    // After a code or barcode the box is emptied and takes the focus back, so the next one can be
    // entered straight away. A description with letters stays, so the search can be refined.
    if (!TemLetra(deitem->text())) {
        deitem->clear();
        deitem->setFocus();
    }
}

// Has the lines already gathered adjusted to the newly chosen company instead of starting the list
// again. The table is redrawn after a failure too, so it shows whatever m_lista holds.
void Tf_Invent::cbempChange()
{
    try {
        TrocarEmpresaDaContagem(m_contexto.DM().Conexao(), m_lista, empresaContada());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrarLista(0);
}

// Removes the current line, for both the button and the DEL key. currentRow is -1 when nothing is
// selected, hence the range check.
void Tf_Invent::BitBtn5Click()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_lista.tamanho())
        return;
    m_lista.remover(r);
    // The line that moves up into the gap becomes current. Removing row 4 of 5 leaves 4 lines and
    // selects row 3; removing the only line gives -1, which selects nothing.
    mostrarLista(std::min(r, m_lista.tamanho() - 1));
}

// Concludes the count in up to two attempts. The first passes false and may stop with
// ContagemDesatualizada, which carries the lines whose balance changed since it was read; these
// are shown with both values, and only a yes leads to the second attempt, with true.
void Tf_Invent::BitBtn2Click()
{
    if (cbemp->currentText().trimmed().isEmpty()) {
        MensagemOK(u"Informar a Empresa!"_s);
        cbemp->setFocus();
        return;
    }
    if (!MensagemSimNao(u"Confirma Conclusão do Inventário?"_s))
        return;
    // Records who concludes and from where: the logged company and user, the computer's name and
    // its address. The counted company is passed separately.
    const ContextoDaContagem c{m_contexto.EmpresaAtual().CDEMP(), m_contexto.UsuarioAtual().CDUSU(),
                               NomeDoComputador(), IpLocal()};
    ContagemConcluida r;
    try {
        try {
            r = ConcluirContagem(m_contexto.DM().Conexao(), m_lista, empresaContada(), c, false, m_contexto.Relogio());
        } catch (const ContagemDesatualizada &e) {
            QStringList linhas{e.message()};
            for (const LinhaAlterada &l : e.linhas())
                linhas << u"%1 - %2: lido %3, agora %4"_s.arg(QString::number(l.cditem), l.deitem.trimmed(),
                                                                texto::quantidade(l.lido, 4),
                                                                texto::quantidade(l.atual, 4));
            linhas << u"Concluir a contagem sobre os saldos atuais?"_s;
            if (!MensagemSimNao(linhas.join(u'\n')))
                return;
            // This call runs inside the inner handler, so what it throws leaves the inner try and
            // is met by the outer catch, which keeps the list.
            r = ConcluirContagem(m_contexto.DM().Conexao(), m_lista, empresaContada(), c, true, m_contexto.Relogio());
        }
    } catch (const Error &e) {
        // Nothing of the count was written: the list stays for another attempt.
        MensagemDoErro(e);
        return;
    }
    MensagemOK(u"Contagem de inventário concluída com êxito!"_s);
    // The count is already concluded here, so a report that fails has its own handler: its message
    // is shown and the list is still emptied below, which keeps the same lines from being
    // concluded again.
    try {
        relatorioDaConclusao(r);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Has to come after the report, which reads m_lista when all items are to be printed.
    m_lista.limpar();
    mostrarLista();
}

void Tf_Invent::relatorioDaConclusao(const ContagemConcluida &contagem)
{
    Session &s = m_contexto.DM().Conexao();
    DadosDoRelatorioDaContagem d;
    d.empresa = NomeDaEmpresaContada(s, empresaContada());
    d.numero = contagem.numero;
    d.impressao = m_contexto.Relogio().now();
    // Checked, the report takes every line of the list from memory, and a line without a count
    // appears as zero. Unchecked, the items are read back from the database by the count's number
    // and the logged company, the same company that BitBtn2Click put in the context.
    if (CheckBox3->isChecked()) {
        for (const LinhaDaContagem &l : m_lista.linhas())
            d.itens << ItemDoRelatorioDaContagem{l.cditem, l.deitem, l.cod_do_fab, l.undven, l.mrcitem,
                                                 l.contagem.value_or(Currency())};
    } else {
        d.itens = ItensContados(s, contagem.numero, m_contexto.EmpresaAtual().CDEMP());
    }
    auto relatorio = RelatorioDaContagem(d);
    AbrirArquivoGravado(report::GravarRelatorioNaHome(relatorio->build()));
}

void Tf_Invent::BitBtn1Click()
{
    try {
        auto folha = FolhaDeContagem(m_lista, m_contexto.Relogio().now());
        AbrirArquivoGravado(report::GravarRelatorioNaHome(folha->build()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_Invent::BitBtn6Click()
{
    const QString caminho = QFileDialog::getOpenFileName(this, QString(), VendrixHome::path(), u"*.txt"_s);
    if (!caminho.isEmpty())
        LerContagensDoArquivo(caminho);
}

// Applies the counts of a collector file to the lines of the list. The file is read completely
// before AplicarContagensDoColetor is called, so one that fails to read changes no count.
void Tf_Invent::LerContagensDoArquivo(const QString &caminho)
{
    try {
        AplicarContagensDoColetor(m_lista, LerArquivoDoColetor(caminho));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrarLista(0);
}

void Tf_Invent::BitBtn8Click()
{
    // Cancelling gives an empty name, which SalvarLista takes as nothing to do.
    const QString nome = QInputDialog::getText(this, u"Digite o nome do arquivo:"_s, u"Salvar arquivo"_s);
    SalvarLista(nome);
}

void Tf_Invent::SalvarLista(const QString &nomeDigitado)
{
    // An empty list is not saved, so no file is written without lines.
    if (nomeDigitado.trimmed().isEmpty() || m_lista.tamanho() == 0)
        return;
    try {
        GravarListaDaContagem(VendrixHome::file(NomeDoArquivoDaLista(nomeDigitado)), m_lista);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrarLista(0);
}

void Tf_Invent::BitBtn7Click()
{
    lbItenscont->setText(u"0"_s);
    const QString caminho = QFileDialog::getOpenFileName(this, QString(), VendrixHome::file(u"CONTAGEM.TXT"_s),
                                                         u"*.TXT"_s);
    if (!caminho.isEmpty() && QFile::exists(caminho))
        ImportarLista(caminho);
}

void Tf_Invent::ImportarLista(const QString &caminho)
{
    try {
        const QList<qint64> codigos = LerCodigosDaLista(caminho);
        // Replaces the whole list rather than adding to it. The assignment happens only after the
        // codes were read and the new list was built, and the products are looked up for the
        // company selected now.
        m_lista = ReconstruirListaDaContagem(m_contexto.DM().Conexao(), codigos, empresaContada());
    } catch (const Error &e) {
        // The file is refused whole: the list stays as it was.
        MensagemDoErro(e);
        return;
    }
    mostrarLista(0);
    MensagemOK(u"Processo concluído com sucesso!!!"_s);
}

void Tf_Invent::sairDoFornecedor()
{
    const QString t = Edit1->text().trimmed();
    // The old name goes first, so an empty or unknown code never stands beside the name of another
    // supplier.
    stFor->clear();
    if (t.isEmpty())
        return;
    const std::optional<QString> nome = ListasDoEstoque(m_contexto.DM().Conexao()).NomeDoFornecedor(t.toLongLong());
    if (!nome) {
        MensagemOK(u"Código Inválido!"_s);
        Edit1->setFocus();
        return;
    }
    stFor->setText(*nome);
}

// Shows the description of a typed product code in deitem, which also becomes part of the next
// search. An unknown code leaves deitem unchanged and gives no message.
void Tf_Invent::sairDoCodigo()
{
    const QString t = Edit2->text().trimmed();
    if (t.isEmpty())
        return;
    if (const std::optional<QString> d = ListasDoEstoque(m_contexto.DM().Conexao()).DescricaoDoProduto(t.toLongLong()))
        deitem->setText(*d);
}

void Tf_Invent::sairDoGrupo()
{
    // "007-" and a description gives "007", which becomes the number 7 below; the blank entry
    // gives an empty text and returns.
    const QString g = cbgrupo->currentText().left(3).trimmed();
    if (g.isEmpty())
        return;
    cbsubgrupo->clear();
    cbsubgrupo->addItem(QString());
    for (const CodigoEDescricao &s : ListasDoEstoque(m_contexto.DM().Conexao()).SubgruposDoGrupo(g.toLongLong()))
        cbsubgrupo->addItem(texto::zeros(s.codigo, 3) + u'-' + s.descricao);
}

// Moves a typed count from the table into m_lista. An empty cell removes the count, which is
// different from typing 0; a text that is not a number, or a negative one, is refused with a
// message and the stored count stays.
void Tf_Invent::contagemDigitada(int linha, int coluna)
{
    // mostrarLista fills cells itself and each one raises cellChanged; without the m_mostrando
    // test every redraw would come back here and start another.
    if (m_mostrando || coluna != cContagem || linha < 0 || linha >= m_lista.tamanho())
        return;
    QString t = DBGrid1->item(linha, coluna)->text().trimmed();
    if (t.isEmpty()) {
        m_lista.definirContagem(linha, std::nullopt);
    } else {
        const auto n = NumeroDigitado(t);
        if (!n || n->isNegative())
            MensagemOK(u"Informe a contagem com números (0 ou mais)."_s);
        else
            m_lista.definirContagem(linha, *n);
    }
    // Redraws after a refusal too: that puts the stored count back over the rejected text, and
    // after a valid count it renews the entry and exit cells of the line.
    mostrarLista(linha);
}

// Rebuilds the whole table from m_lista and makes `atual` the current row. A value outside the
// list, such as the default -1 or 0 on an empty list, selects no row and clears the description
// label.
void Tf_Invent::mostrarLista(int atual)
{
    m_mostrando = true;
    DBGrid1->setRowCount(m_lista.tamanho());
    for (int r = 0; r < m_lista.tamanho(); ++r) {
        const LinhaDaContagem &l = m_lista.linhas().at(r);
        // One text per column, in the order of Coluna.
        const QStringList celulas{QString::number(l.cditem), l.deitem, l.undven, l.mrcitem, l.valcmp.toString(2),
                                  texto::quantidade(l.saldo, 2), qtd(l.contagem), qtd(l.entrada()), qtd(l.saida())};
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas.at(c));
            if (c != cContagem)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The table takes ownership of the new item and deletes the one it replaces, so no
            // pointer to a cell item may be kept across a redraw.
            DBGrid1->setItem(r, c, item);
        }
    }
    m_mostrando = false;
    lbItenscont->setText(QString::number(m_lista.tamanho()));
    if (atual >= 0 && atual < m_lista.tamanho()) {
        // Landing on the count column lets the user type the number without moving first.
        DBGrid1->setCurrentCell(atual, cContagem);
        lbdeitem->setText(m_lista.linhas().at(atual).deitem);
    } else {
        lbdeitem->clear();
    }
}

// Handles DEL on the grid and F2 in the supplier and product boxes; returning true stops the key
// from going further.
bool Tf_Invent::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    if (watched == DBGrid1) {
        // The focus test matters while a count is being edited: the focus is then in the cell's
        // editor, and DEL must erase a character there, not the line.
        if (k->key() == Qt::Key_Delete && QApplication::focusWidget() == DBGrid1) {
            BitBtn5Click();
            return true;
        }
        return false;
    }
    if (watched == Edit2 && k->key() == Qt::Key_F2) {
        SpeedButton2Click();
        return true;
    }
    if (watched == Edit1 && k->key() == Qt::Key_F2) {
        SpeedButton4Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tf_Invent::SpeedButton4Click()
{
    // The trade name is the register's FANT (no "Fanfor" column exists).
    EscolherNaConsulta(m_contexto, ConsultaDeFornecedores(), Edit1);
}

// Describes a search over the products by name or code. Titles pair with fields by position, and
// cditem is the field returned for Edit2.
void Tf_Invent::SpeedButton2Click()
{
    shell::PedidoDeConsulta p;
    p.campos = {u"deitem"_s, u"cditem"_s};
    p.titulos = {u"Nome"_s, u"Código"_s};
    p.tabela = u"t_itens"_s;
    p.campoRetorno = u"cditem"_s;
    EscolherNaConsulta(m_contexto, p, Edit2);
}

} // namespace vx::stock
