/*
 * Lists open receivables by many filters, or by the numbers in a bank return file, and works on
 * the ones the user marks. consultar() fills m_titulos, mostrar() draws one grid row for each
 * entry in the same order, and totalizar() sums the marked ones and decides whether "Baixar" is
 * enabled. Marcar() flips one entry and keeps grid and totals in step. The actions, settling,
 * changing the interest rate, grouping into new instalments and registering boletos, start from
 * marcados(), a copy of the marked entries. After a settlement the list is emptied; after a rate
 * change or a grouping it is queried again.
 */
#include "finance/forms/TF_BaixaLoteRec.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "finance/forms/Tf_FinalBxLote.h"
#include "finance/receivables/ListasDaFinanca.h"
#include "finance/receivables/RegistroDeBoletos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

// Column numbers of the grid, in the order of its headings. mostrar() fills the cells by position,
// so headings, this list and the row built there must change together; ColSt, the last, is 18 and
// holds the mark.
enum Coluna {
    ColCliente, ColPedido, ColTitulo, ColSeq, ColEmissao, ColVencto, ColBase, ColDias, ColValor, ColJuros, ColMultaPct,
    ColMulta, ColRecebido, ColDesconto, ColTotal, ColNossoNumero, ColNota, ColEmp, ColSt
};

} // namespace

// Builds and connects the boxes without touching the database; the lists, dates and permissions
// are set in showEvent.
TF_BaixaLoteRec::TF_BaixaLoteRec(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_BaixaLoteRec"_s);
    setWindowTitle(u"Baixa de Contas a Receber (em lote)"_s);
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    rbEmissao = new QRadioButton(u"Por Emissão"_s, this);
    rbVencimento = new QRadioButton(u"Por Vencimento"_s, this);
    // Due date is the default. The two radio buttons share a parent, so Qt unchecks one when the
    // other is checked, and consultar() needs to read only `rbEmissao`.
    rbVencimento->setChecked(true);
    Edit1 = Caixa(this, "Edit1", 20);
    CheckBox2 = new QCheckBox(this);
    CheckBox2->setToolTip(u"Matricula"_s);
    stcli = Rotulo(this, "stcli");
    cbpor = Combo(this, "cbpor");
    cbemp = Combo(this, "cbemp");
    cbtpg = Combo(this, "cbtpg");
    cbempcad = Combo(this, "cbempcad");
    Edit2 = Caixa(this, "Edit2", 60);
    edtTitulo = Caixa(this, "edtTitulo", 9);
    edtConta = Caixa(this, "edtConta", 9);
    edtObs = Caixa(this, "edtObs", 120);
    Edit3 = Caixa(this, "Edit3");
    BitBtn4 = Botao(this, "BitBtn4", u"..."_s);
    dtjuros = CaixaDeData(this, "dtjuros");
    BitBtn1 = Botao(this, "BitBtn1", u"OK"_s);
    CheckBox1 = new QCheckBox(u"Por Nome Fantasia"_s, this);
    auto rotulo = [this](const char *nome) {
        auto *l = new QLabel(u"0,00"_s, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    TotPrinc = rotulo("TotPrinc");
    TotMult = rotulo("TotMult");
    TotJur = rotulo("TotJur");
    TotRec = rotulo("TotRec");
    lbContTit = rotulo("lbContTit");
    BitBtn2 = Botao(this, "BitBtn2", u"Baixar"_s);
    // Nothing is marked yet, so there is nothing to settle; totalizar() turns the button on with
    // the first mark.
    BitBtn2->setEnabled(false);
    Button1 = Botao(this, "Button1", u"%"_s);
    btnagrupar = Botao(this, "btnagrupar", u"Agrupar"_s);
    btnGerarBoletos = Botao(this, "btnGerarBoletos", u"Gerar Boletos"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Fechar"_s);
    DBGrid1 = Grade(this, "DBGrid1",
                    {u"Cliente"_s, u"Pedido"_s, u"Título"_s, u"Seq"_s, u"Emissão"_s, u"Vencto"_s, u"Data Base"_s,
                     u"dias"_s, u"Valor"_s, u"Juros"_s, u"Multa %"_s, u"Multa"_s, u"Recebido"_s, u"Desconto"_s,
                     u"Total"_s, u"Nosso Número"_s, u"Nota Fiscal"_s, u"Emp"_s, u"St"_s});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setToolTip(u"pressine 2 clicks ou ESPAÇO para marcar/desmarcar..."_s);
    DBGrid1->installEventFilter(this);

    auto *g = new QGridLayout;
    int c = 0;
    // Places a label and its box in the next of four pairs per row. The fifth call (c = 4) lands
    // on row 1, columns 0 and 1; the eighth (c = 7) on row 1, columns 6 and 7. The order of the
    // calls is therefore the layout.
    auto par = [&](const QString &r, QWidget *w) {
        g->addWidget(new QLabel(r, this), c / 4, (c % 4) * 2);
        g->addWidget(w, c / 4, (c % 4) * 2 + 1);
        ++c;
    };
    par(u"Período de"_s, ini);
    par(u"até"_s, fin);
    par(QString(), rbEmissao);
    par(QString(), rbVencimento);
    par(u"Cliente"_s, Edit1);
    par(QString(), CheckBox2);
    par(QString(), stcli);
    par(u"Portador"_s, cbpor);
    par(u"Empresa"_s, cbemp);
    par(u"Tipo Pgto"_s, cbtpg);
    par(u"Nosso Número:"_s, Edit2);
    par(u"Nr. Título"_s, edtTitulo);
    par(u"Conta"_s, edtConta);
    par(u"Obs.:"_s, edtObs);
    par(u"Arquivo:"_s, Edit3);
    par(QString(), BitBtn4);
    par(u"Juros até:"_s, dtjuros);
    par(QString(), BitBtn1);
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(new QLabel(u"Empresa Cad:"_s, this));
    baixo->addWidget(cbempcad);
    baixo->addWidget(CheckBox1);
    for (auto [t, l] : {std::pair{u"Principal: "_s, TotPrinc}, {u"Multas: "_s, TotMult}, {u"Juros: "_s, TotJur},
                        {u"Receber: "_s, TotRec}, {u"Títulos:"_s, lbContTit}}) {
        baixo->addWidget(new QLabel(t, this));
        baixo->addWidget(l);
    }
    for (QPushButton *b : {BitBtn2, Button1, btnagrupar, btnGerarBoletos, BitBtn3})
        baixo->addWidget(b);
    auto *l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(DBGrid1);
    l->addLayout(baixo);

    connect(BitBtn1, &QPushButton::clicked, this, &TF_BaixaLoteRec::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_BaixaLoteRec::BitBtn2Click);
    connect(Button1, &QPushButton::clicked, this, &TF_BaixaLoteRec::Button1Click);
    connect(btnagrupar, &QPushButton::clicked, this, &TF_BaixaLoteRec::btnagruparClick);
    connect(btnGerarBoletos, &QPushButton::clicked, this, &TF_BaixaLoteRec::btnGerarBoletosClick);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    // Changing the name option runs the query again at once, with whatever the other boxes hold.
    connect(CheckBox1, &QCheckBox::toggled, this, &TF_BaixaLoteRec::BitBtn1Click);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { Marcar(r); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QString(), QString(), u"*.txt"_s);
        if (!f.isEmpty())
            Edit3->setText(f);
    });
    // Keeps digits only: typing "12a" puts "12" back and tells the user. textEdited is emitted for
    // the user's typing and not for setText, so the correction does not call this again.
    connect(edtConta, &QLineEdit::textEdited, this, [this](const QString &t) {
        QString d;
        for (QChar ch : t)
            if (ch.isDigit())
                d += ch;
        if (d != t) {
            edtConta->setText(d);
            MensagemOK(u"\rInforme somente números!"_s);
        }
    });
    connect(Edit1, &QLineEdit::editingFinished, this, [this] {
        // The old name is cleared first, so a blank box, an unknown code or an error does not
        // leave another customer's name on screen. `CheckBox2` makes the lookup read what was
        // typed as a "Matricula".
        stcli->clear();
        if (Edit1->text().trimmed().isEmpty())
            return;
        try {
            stcli->setText(ListasDaFinanca(m_contexto.DM().Conexao())
                               .NomeDoCliente(Edit1->text(), cbempcad->currentText().toInt(), CheckBox2->isChecked())
                               .value_or(QString()));
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });
    EnterPassaAoProximo(this);
    // The questions and the confirmation go through replaceable functions; the handlers see only
    // the answer or the dialog's result code.
    perguntar = PerguntaPadrao(this);
    executarConfirmacao = [](Tf_FinalBxLote &d) { return d.exec(); };
}

// Runs each time the form is shown, so permissions follow the current user and company, the dates
// go back to today and the combos are emptied before being filled again, which avoids doubled
// items.
void TF_BaixaLoteRec::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    btnGerarBoletos->setVisible(RegistroDeBoletosDisponivel(m_contexto.EmpresaAtual().CNPJEMP()));
    btnagrupar->setEnabled(m_contexto.ItemVisivel(u"RefinanciamentodeContasaReceber1"_s));
    // Without the permission for back-dated settlement the interest date stays at today, as set
    // below. With it, consultar() still limits how far back the date may go.
    dtjuros->setReadOnly(!m_contexto.ItemHabilitado(u"FinanceiroBaixarcomdataretroativa1"_s));
    const QDate hoje = m_contexto.Relogio().now().date();
    ini->setText(DiaLongo(hoje));
    fin->setText(DiaLongo(hoje));
    dtjuros->setText(DiaLongo(hoje));
    try {
        Session &s = m_contexto.DM().Conexao();
        const ListasDaFinanca listas(s);
        cbempcad->clear();
        cbemp->clear();
        // The blank first item carries 0, which consultar() passes on as the company when none is
        // chosen.
        cbemp->addItem(QString(), 0);
        for (int cdemp : listas.Empresas()) {
            cbempcad->addItem(QString::number(cdemp), cdemp);
            cbemp->addItem(QString::number(cdemp), cdemp);
        }
        EncherCombo(cbtpg, listas.TiposDePagamento(FiltroDeTipos::ComNome, OrdemDaLista::PorNome), true);
        cbpor->clear();
        cbpor->addItem(QString(), 0);
        // The code is padded to four digits, so bank 33 shows as "0033-" and its name. consultar()
        // cuts the bank number out of this text, so the format has to stay as it is.
        for (const ItemDaLista &b : listas.Bancos(FiltroDeBancos::ComNome, OrdemDaLista::PorNome))
            cbpor->addItem(u"%1-%2"_s.arg(b.codigo.toInt(), 4, 10, QLatin1Char('0')).arg(b.texto), b.codigo.toInt());
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    // A company that is not in the list gives -1, raised to 0, which is the blank item. It stands
    // outside the try, so it also runs when filling the lists failed.
    cbemp->setCurrentIndex(std::max(0, cbemp->findData(m_contexto.EmpresaAtual().CDEMP())));
}

void TF_BaixaLoteRec::BitBtn1Click()
{
    consultar();
}

// Reads the filters, queries and redraws. An error or a missing bank returns before m_titulos is
// assigned, so the former list, its marks and totals stay on screen and still agree.
void TF_BaixaLoteRec::consultar()
{
    try {
        FiltroDaBaixa f;
        const QDate hoje = m_contexto.Relogio().now().date();
        // A blank interest date means today.
        const auto juros = LerData(dtjuros->text(), u"Juros até"_s).value_or(hoje);
        const int dias = m_contexto.ConfigAtual().DIASBAIXARCONTAS();
        // A date in the past may go back at most DIASBAIXARCONTAS days, a negative setting
        // counting as 0. With 5 days and today at the 20th, the 15th passes and the 14th is
        // refused; with 0 only today or later passes.
        if (juros < hoje && juros < hoje.addDays(-std::max(dias, 0)))
            throw Error(u"A data dos juros pode voltar no máximo %1 DiaLongo(s)."_s.arg(std::max(dias, 0)));
        f.dataDosJuros = juros;
        f.cdemp = cbemp->currentData().toInt();
        f.codpor = cbpor->currentData().toInt();
        // A return file replaces the other search boxes: company, carrier, interest date and the
        // name option still count, while customer, period, title, account and remark are not read.
        if (!Edit3->text().trimmed().isEmpty()) {
            // The bank is needed before the file is read, because its number is passed to the
            // reader; the blank carrier item carries 0 and stops here.
            if (f.codpor <= 0) {
                MensagemOK(u"JÁ QUE VOCÊ ESCOLHEU UM ARQUIVO PARA LER, AGORA VOCÊ PRECISA ESCOLHER UM BANCO!!!"_s);
                return;
            }
            // Takes the last three of the four leading digits: "0237-" and a name gives "0237",
            // then "237".
            f.nossosNumeros = NossosNumerosDoRetorno(Edit3->text().trimmed(), cbpor->currentText().left(4).mid(1));
            // The boxes that took no part are blanked, but only after the file has been read, so a
            // file that fails leaves them as typed.
            Edit1->clear();
            Edit2->clear();
            ini->clear();
            fin->clear();
        } else {
            f.cliente = Edit1->text();
            f.porMatricula = CheckBox2->isChecked();
            f.empcad = cbempcad->currentData().toInt();
            f.nossoNumero = Edit2->text();
            f.cdtpg = cbtpg->currentData().toInt();
            // A box that yields no number leaves its filter field at its default; text that cannot
            // be read throws and ends in the catch below.
            if (const auto n = LerInteiro(edtTitulo->text(), u"Nr. Título"_s))
                f.nrtit = *n;
            if (const auto n = LerInteiro(edtConta->text(), u"Conta"_s))
                f.codred = *n;
            f.obs = edtObs->text();
            f.porEmissao = rbEmissao->isChecked();
            f.ini = LerData(ini->text(), u"Período de"_s);
            f.fin = LerData(fin->text(), u"até"_s);
        }
        f.porFantasia = CheckBox1->isChecked();
        m_titulos = ListarTitulosDaBaixa(m_contexto.DM().Conexao(), f, hoje);
    } catch (const Error &e) {
        MensagemOK(u"Erro: "_s + e.message());
        return;
    }
    // The grid is drawn before the totals, and both read the m_titulos just loaded.
    mostrar();
    lbContTit->setText(QString::number(m_titulos.size()));
    totalizar();
}

// Rebuilds all rows from m_titulos, row r from entry r. Every cell gets an item, even an empty
// one, which Marcar() depends on when it writes to cells without checking them for null.
void TF_BaixaLoteRec::mostrar()
{
    DBGrid1->setRowCount(int(m_titulos.size()));
    for (int r = 0; r < m_titulos.size(); ++r) {
        const TituloDaBaixa &t = m_titulos[r];
        const QStringList c{t.decli, QString::number(t.nrven), QString::number(t.nrtit), QString::number(t.seqtit),
                            DiaLongo(t.dtreg.date()), DiaLongo(t.ventit), DiaLongo(t.dtBase), QString::number(t.dias),
                            t.valtit.toString(2), t.devido.juros.toString(2), t.mulven.toString(2),
                            t.devido.multa.toString(2), t.pctit.toString(2), t.vldesc.toString(2),
                            t.devido.total.toString(2), t.nossonum, t.numnf, QString::number(t.chave.codemp),
                            t.marcado ? u"*"_s : QString()};
        for (int col = 0; col < c.size(); ++col) {
            auto *i = Celula(c[col]);
            i->setForeground(t.marcado ? QColor(Qt::blue) : QColor(Qt::black));
            // setItem hands the item to the table, which deletes the one it replaces, so calling
            // this again does not pile up cells.
            DBGrid1->setItem(r, col, i);
        }
    }
}

// To be called after each change to m_titulos or to a mark; it is what keeps "Baixar" disabled
// while nothing is marked.
void TF_BaixaLoteRec::totalizar()
{
    const TotaisDaBaixa t = TotaisDosMarcados(m_titulos);
    TotPrinc->setText(t.principal.toString(2));
    TotMult->setText(t.multas.toString(2));
    TotJur->setText(t.juros.toString(2));
    TotRec->setText(t.receber.toString(2));
    BitBtn2->setEnabled(t.marcados > 0);
}

// Flips the mark in the list first, then shows it in the grid, so the list stays the source that
// the totals and the actions read. A row outside the list, such as -1 on an empty grid, is
// ignored.
void TF_BaixaLoteRec::Marcar(int linha)
{
    if (linha < 0 || linha >= m_titulos.size())
        return;
    m_titulos[linha].marcado = !m_titulos[linha].marcado;
    const bool m = m_titulos[linha].marcado;
    DBGrid1->item(linha, ColSt)->setText(m ? u"*"_s : QString());
    for (int col = 0; col < DBGrid1->columnCount(); ++col)
        DBGrid1->item(linha, col)->setForeground(m ? QColor(Qt::blue) : QColor(Qt::black));
    // Moves one row down to let the user mark a run of titles by repeating the key. With no
    // current column yet, column 0 is used; on the last row the cursor stays.
    if (linha + 1 < m_titulos.size())
        DBGrid1->setCurrentCell(linha + 1, DBGrid1->currentColumn() < 0 ? 0 : DBGrid1->currentColumn());
    totalizar();
}

bool TF_BaixaLoteRec::eventFilter(QObject *o, QEvent *e)
{
    // A handled key is swallowed by returning true; the helper finds names and marks rows through
    // m_titulos, so it works on the same row numbers as the grid.
    if (o == DBGrid1
        && TeclaDaListaDeMarcar(
            DBGrid1, e, int(m_titulos.size()), [this](int r) { return m_titulos[r].decli; },
            [this] { Marcar(DBGrid1->currentRow()); }))
        return true;
    return QDialog::eventFilter(o, e);
}

// Returns copies in list order, so a dialog or a write can go on using them while m_titulos is
// cleared or loaded again.
QList<TituloDaBaixa> TF_BaixaLoteRec::marcados() const
{
    QList<TituloDaBaixa> out;
    for (const TituloDaBaixa &t : m_titulos)
        if (t.marcado)
            out << t;
    return out;
}

// Settles the marked titles through the confirmation dialog. If it is not accepted, the list and
// its marks stay as they were.
void TF_BaixaLoteRec::BitBtn2Click()
{
    const int empresa = m_contexto.EmpresaAtual().CDEMP();
    // With this setting at "S", one title of another company anywhere in the list stops the
    // settlement, even if that title is not marked. The user has to query again by the own
    // company.
    if (m_contexto.ConfigAtual().NEGABXTITUTRAEMP().trimmed() == u"S"_s) {
        for (const TituloDaBaixa &t : m_titulos)
            if (t.chave.codemp != empresa) {
                MensagemOK(u"Nesta consulta existem títulos de outra empresa que poderão ser baixados somente pelas "
                           "mesmas!"_s);
                return;
            }
    }
    const QList<TituloDaBaixa> lista = marcados();
    if (lista.isEmpty())
        return;
    Tf_FinalBxLote d(m_contexto, lista, this);
    // The customer goes to the dialog only as typed in the filter: with the box blank, `imprecibo`
    // is false and the code is empty, since the titles may then belong to several customers.
    d.imprecibo = !Edit1->text().trimmed().isEmpty();
    d.codcli = Edit1->text().trimmed();
    d.empcli = cbempcad->currentData().toInt();
    d.portadorDaSelecao = cbpor->currentText();
    if (executarConfirmacao(d) == QDialog::Accepted) {
        // The list is closed after a settlement, until the next "OK".
        m_titulos.clear();
        mostrar();
        totalizar();
        lbContTit->setText(u"0"_s);
    }
}

// Asks for a new interest rate and writes it to the marked titles. Cancelling the question changes
// nothing.
void TF_BaixaLoteRec::Button1Click()
{
    const QList<TituloDaBaixa> lista = marcados();
    if (lista.isEmpty()) {
        MensagemOK(u"Você deve selecionar os Títulos para a Alteração do Percentual de Juros!!!"_s);
        return;
    }
    const auto resposta = perguntar(u"Novo Percentual?"_s, u"Informe aquí o Novo Percentual de Juros: "_s, QString());
    if (!resposta)
        return;
    try {
        // An answer with no amount counts as a rate of zero, which is not the same as cancelling;
        // text that cannot be read as money throws before anything is written.
        const Currency taxa = LerDinheiro(*resposta, u"Novo Percentual"_s).value_or(Currency());
        QList<ChaveDoTitulo> chaves;
        for (const TituloDaBaixa &t : lista)
            chaves << t.chave;
        AlterarJurosDosTitulos(m_contexto.DM().Conexao(), chaves, taxa, m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The interest and totals on screen were worked out with the old rate, so the list is loaded
    // again.
    consultar();
}

// Replaces the marked titles by new instalments, after a yes and two questions: how many
// instalments and how many days between them. Cancelling any of the three ends it.
void TF_BaixaLoteRec::btnagruparClick()
{
    const QList<TituloDaBaixa> lista = marcados();
    if (lista.isEmpty()) {
        MensagemOK(u"Você precisa selecionar os títulos a agrupar!"_s);
        return;
    }
    if (MensagemSimNao(u"Deseja continuar com o agrupamento?"_s) != 1)
        return;
    // Both answers come before anything is written.
    const auto quantidade = perguntar(u"Inclusão Simultânea"_s, u"Quantidade de parcelas"_s, u"0"_s);
    if (!quantidade)
        return;
    const auto intervalo = perguntar(u"Intervalo"_s, u"Quantidade de dias"_s, u"0"_s);
    if (!intervalo)
        return;
    try {
        // Both answers are read as whole numbers before AgruparTitulos is called; one with no
        // number becomes 0 and is passed on as such.
        const int n = LerInteiro(*quantidade, u"Quantidade de parcelas"_s).value_or(0);
        const int dias = LerInteiro(*intervalo, u"Quantidade de dias"_s).value_or(0);
        AgruparTitulos(m_contexto.DM().Conexao(), lista, n, dias, m_contexto.EmpresaAtual().CDEMP(),
                       m_contexto.UsuarioAtual().CDUSU(), m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    MensagemOK(u"Processo Concluído com sucesso!"_s);
    // Loads the list again, because the copies held in m_titulos date from before the grouping.
    consultar();
}

// Copies the fields the registration needs from each marked title and sends them in one call, with
// the carrier chosen now in `cbpor`, given by its text. An error is told and the list, with its
// marks, stays as it is in either case.
void TF_BaixaLoteRec::btnGerarBoletosClick()
{
    QList<TituloParaRegistro> lista;
    for (const TituloDaBaixa &t : marcados())
        lista << TituloParaRegistro{t.nrtit, t.seqtit, t.valtit, t.jurdia, t.mulven, t.ventit, t.numnf, t.decta,
                                    t.codcli, t.empcli};
    try {
        RegistrarBoletos(m_contexto.DM().Conexao(), cbpor->currentText(), lista, m_contexto.EmpresaAtual(),
                         caDoRegistro);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::finance::forms
