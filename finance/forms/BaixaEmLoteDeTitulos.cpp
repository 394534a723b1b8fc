/*
 * Settles many titles at once, payable or receivable, from one screen built out of a row of data.
 * The constructor creates the boxes and then a side object, which decides what is queried, shown,
 * totalled and confirmed. The query button goes through the side's consultar, which replaces the
 * list, then mostrar, which redraws the grid and refreshes the counts; Baixar passes copies of the
 * marked rows to a confirmation dialog. The lists belong to the screen and the side refers to
 * them, so grid row r stands for element r, and code that changes a list must redraw before a row
 * is used again.
 */
#include "finance/forms/BaixaEmLoteDeTitulos.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/TStyles.h"
#include "core/ui/TrabalhoComProgresso.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "finance/forms/ConfirmacaoDoLote.h"
#include "finance/forms/ConsultaDeConta.h"
#include "finance/receivables/ListasDaFinanca.h"
#include "finance/receivables/RegistroDeBoletos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

// What a side lists, shows, totals and books; the screen does the marking,
// the keys, the colours and the company check the same way for both.
class LadoDoLote
{
public:
    // Keeps references only. The screen owns the side through m_lado, and the boxes the side reads
    // must already exist when a derived constructor runs.
    LadoDoLote(BaixaEmLoteDeTitulos &tela, shell::IContextoDoMenu &contexto) : t(tela), m_contexto(contexto) {}
    virtual ~LadoDoLote() = default;

    // The first show: the lists of the filters and today in the date boxes.
    virtual void abrir() = 0;
    // The list from the filters; false when refused (the user was told).
    virtual bool consultar() = 0;
    // The row methods below take an index from 0 to linhas() - 1 and do not check it; the screen's
    // Marcar does that before it calls alternar.
    virtual int linhas() const = 0;
    virtual QStringList celulas(int linha) const = 0;
    // The supplier's or customer's name, which a typed letter goes to.
    virtual QString nome(int linha) const = 0;
    // The title's own company, which Baixar collects row by row for the company check; it is not
    // the company chosen in the filter.
    virtual int empresa(int linha) const = 0;
    virtual bool marcado(int linha) const = 0;
    virtual void alternar(int linha) = 0;
    // Empties the data alone. The grid keeps its old rows until mostrar runs, so the two calls
    // belong together, as in Baixar.
    virtual void esvaziar() = 0;
    // The counts and totals under the list, after it or a mark changed.
    virtual void contar() = 0;
    // The name of the supplier or customer typed in "Edit1", and its lookup
    // (the code chosen, empty when cancelled).
    virtual std::optional<QString> pessoa(const QString &codigo) const = 0;
    virtual QString pesquisarPessoa() const = 0;
    // The confirmation over the marked titles; true when it settled them.
    virtual bool confirmar() = 0;
    // The row's background; the grid's own by default (invalid).
    virtual QColor fundo(int linha) const
    {
        Q_UNUSED(linha);
        return {};
    }
    // A key in the list besides marking and the letters; true when it was
    // taken (the grid does not see it).
    virtual bool tecla(const QKeyEvent &k)
    {
        Q_UNUSED(k);
        return false;
    }

protected:
    // The screen itself: both sides read their filters from its boxes and write their totals into
    // its labels.
    BaixaEmLoteDeTitulos &t;
    shell::IContextoDoMenu &m_contexto;
};

namespace {

// The titles of a list the user marked, in the list's order.
template <class Linha>
QList<Linha> Marcadas(const QList<Linha> &lista)
{
    // The result holds copies, so it is a snapshot, and its indexes are not grid rows: with rows 1
    // and 3 of five marked, it has two elements, at 0 and 1. With no marks it is empty, which the
    // callers test before they ask the user anything.
    QList<Linha> out;
    for (const Linha &l : lista)
        if (l.marcado)
            out << l;
    return out;
}

// What both sides do alike over a list held in memory. It works with a row type that has a
// `marcado` flag, so a mark lives in the row itself and goes away when a query replaces the list.
template <class Linha>
class LadoSobreLista : public LadoDoLote
{
public:
    LadoSobreLista(BaixaEmLoteDeTitulos &tela, shell::IContextoDoMenu &contexto, QList<Linha> &lista)
        : LadoDoLote(tela, contexto), m_lista(lista)
    {
    }
    int linhas() const override { return int(m_lista.size()); }
    bool marcado(int linha) const override { return m_lista[linha].marcado; }
    void alternar(int linha) override { m_lista[linha].marcado = !m_lista[linha].marcado; }
    void esvaziar() override { m_lista.clear(); }

protected:
    // Refers to the screen's m_aPagar or m_aReceber, not to a copy: the interest, grouping and
    // boleto buttons read m_aReceber directly and must see the marks made through alternar.
    QList<Linha> &m_lista;
};

// The payable side: filtered by due date, company and supplier, with the open amount of each title
// in the grid and a count of the marked ones below, without sums.
class LoteAPagar final : public LadoSobreLista<TituloDoLote>
{
public:
    // The dialog is run through a callable on the screen, set here with the default that shows it.
    // As this happens while the screen is being constructed, code that wants another answer has to
    // replace it afterwards.
    LoteAPagar(BaixaEmLoteDeTitulos &tela, shell::IContextoDoMenu &contexto, QList<TituloDoLote> &lista)
        : LadoSobreLista(tela, contexto, lista)
    {
        t.confirmar = [](TF_FinalBxLotePag &d) { return d.exec() == QDialog::Accepted; };
        ui::TeclasDaTela::de(&t).enterAvanca({t.ini, t.fin, t.Edit1, t.cbemp}).enterPassa({t.SpeedButton1});
    }

    void abrir() override
    {
        // The company lists must be filled before the current company is looked up. If it is not
        // among them, findText gives -1, the box shows nothing, and consultar then leaves the
        // company filter at its default.
        EncherEmpresas(m_contexto.DM().Conexao(), t.cbempcad, t.cbemp);
        t.cbemp->setCurrentIndex(t.cbemp->findText(QString::number(m_contexto.EmpresaAtual().CDEMP())));
        PeriodoNoDiaDeHoje(m_contexto, t.ini, t.fin);
    }

    bool consultar() override
    {
        // The list is assigned only after the dates were read and the query returned. On an error
        // the previous rows and marks therefore stay, and the false result keeps the screen from
        // redrawing them.
        FiltroDoLoteAPagar f;
        try {
            // A blank box leaves the filter's default in place. Text that is not a number becomes
            // 0 through toInt, without an error.
            if (!t.cbemp->currentText().trimmed().isEmpty())
                f.cdemp = t.cbemp->currentText().trimmed().toInt();
            // The supplier's code goes with the company in cbempcad, the same pair pessoa uses to
            // find the name. With no supplier typed, that company box plays no part in the query.
            if (!t.Edit1->text().trimmed().isEmpty()) {
                f.cdfor = t.Edit1->text().trimmed().toInt();
                f.empcad = t.cbempcad->currentText().toInt();
            }
            f.ini = DataDaCaixa(t.ini, u"Vencimento"_s);
            f.fin = DataDaCaixa(t.fin, u"até"_s);
            m_lista = TitulosDoLoteAPagar(m_contexto.DM().Conexao(), f);
        } catch (const Error &e) {
            MensagemDoErro(e);
            return false;
        }
        return true;
    }

    QStringList celulas(int linha) const override
    {
        const TituloDoLote &l = m_lista[linha];
        // Six cells in the order of kPagar.colunas; a column added or moved there needs the same
        // change here, or values land under the wrong heading.
        return {l.defor, l.cdtit, l.seqtit, l.ventit.toString(u"dd/MM/yyyy"_s), DinheiroExibido(l.aberto()),
                QString::number(l.cdemp)};
    }

    QString nome(int linha) const override { return m_lista[linha].defor; }
    int empresa(int linha) const override { return m_lista[linha].cdemp; }

    void contar() override
    {
        t.marcados->setText(QString::number(std::count_if(m_lista.begin(), m_lista.end(),
                                                          [](const TituloDoLote &l) { return l.marcado; })));
    }

    std::optional<QString> pessoa(const QString &codigo) const override
    {
        // A code that is not numeric is looked up as 0, as consultar does with the same box.
        return ListasDaFinanca(m_contexto.DM().Conexao()).NomeDoFornecedor(codigo.toInt(), t.cbempcad->currentText().toInt());
    }

    QString pesquisarPessoa() const override
    {
        // The two lists run in parallel: the first field is shown under the first heading, "defor"
        // under "Nome", and so on to "cdfor" under "Código". A field added to one needs its
        // heading at the same position in the other.
        return PesquisarFornecedor(
            m_contexto, {u"defor"_s, u"cidfor"_s, u"estfor"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s},
            {u"Nome"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Código"_s});
    }

    bool confirmar() override
    {
        // The dialog gets copies of the marked rows. Payables may reach this point with none
        // marked, since kPagar sets baixarSoComMarcados to false, so the list passed can be empty.
        TF_FinalBxLotePag dialogo(m_contexto, Marcadas(m_lista), &t);
        return t.confirmar(dialogo);
    }
};

// The receivable side: more filters, interest and fines worked out up to a chosen date, totals of
// the marked titles, and extra actions for the interest rate, grouping and boletos. A bank's
// return file can take the place of most filters.
class LoteAReceber final : public LadoSobreLista<TituloDaBaixa>
{
public:
    LoteAReceber(BaixaEmLoteDeTitulos &tela, shell::IContextoDoMenu &contexto, QList<TituloDaBaixa> &lista)
        : LadoSobreLista(tela, contexto, lista)
    {
        // One of the two period choices has to be on from the start; filtro asks only whether
        // rbEmissao is checked, so this makes the due date the default.
        t.rbVencimento->setChecked(true);
        // Off until contar finds a marked title, which matches the check Baixar makes for this
        // side.
        t.BitBtn2->setEnabled(false);
        // These buttons are created from kReceber's controls alone, so they are connected here and
        // not in the constructor the two sides share.
        QObject::connect(t.Button1, &QPushButton::clicked, &t, &BaixaEmLoteDeTitulos::Button1Click);
        QObject::connect(t.btnagrupar, &QPushButton::clicked, &t, &BaixaEmLoteDeTitulos::btnagruparClick);
        QObject::connect(t.btnGerarBoletos, &QPushButton::clicked, &t, &BaixaEmLoteDeTitulos::btnGerarBoletosClick);
        // The choice of name is part of the filter, so toggling the box has to run the query
        // again, with the same effect as pressing OK.
        QObject::connect(t.CheckBox1, &QCheckBox::toggled, &t, &BaixaEmLoteDeTitulos::BitBtn1Click);
        QObject::connect(t.BitBtn4, &QPushButton::clicked, &t, [this] {
            // A cancelled file dialog returns an empty string, and the path already in the box is
            // then kept.
            const QString f = QFileDialog::getOpenFileName(&t, QString(), QString(), u"*.txt"_s);
            if (!f.isEmpty())
                t.Edit3->setText(f);
        });
        ui::TeclasDaTela::de(&t)
            .enterAvanca({t.ini, t.fin, t.Edit1, t.Edit2, t.edtTitulo, t.edtConta, t.edtObs, t.Edit3, t.dtjuros})
            .somenteDigitos(t.edtConta, u"\rInforme somente números!"_s);
        // The account lookup is clicked, never tabbed into.
        t.SpeedButton2->setFocusPolicy(Qt::NoFocus);
        QObject::connect(t.SpeedButton2, &QPushButton::clicked, &t, [this] {
            // An empty result leaves the account typed before as it was.
            if (const QString c = PesquisarConta(m_contexto, {}).trimmed(); !c.isEmpty())
                t.edtConta->setText(c);
        });
        // A click on a column title marks it bold (or clears it) and runs
        // the query again; the rows stay by due date.
        QObject::connect(t.DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, &t, [this](int coluna) {
            AlternaTituloEmNegrito(t.DBGrid1, coluna);
            t.BitBtn1Click();
        });
        SelecaoDaGradeSombreada(t.DBGrid1);
        // Another interest date changes what every title costs.
        QObject::connect(t.dtjuros, &QLineEdit::editingFinished, &t, [this] {
            // editingFinished also comes when the box is left unchanged. Comparing with the text
            // of the last query avoids a needless new one, which would replace the list and lose
            // the user's marks.
            if (t.dtjuros->text() != m_jurosDaConsulta)
                t.BitBtn1Click();
        });
        // Both callables get their defaults here and can be replaced once the screen is built:
        // perguntar serves the interest and grouping questions, executarConfirmacao runs the
        // settlement dialog and returns its result code.
        t.perguntar = PerguntaPadrao(&t);
        t.executarConfirmacao = [](Tf_FinalBxLote &d) { return d.exec(); };
    }

    void abrir() override
    {
        // Two of these controls follow the user's menu: grouping is enabled only where the
        // refinancing item is visible, and the interest date can be edited only where the item for
        // settling with an earlier date is enabled. The boleto button depends on the current
        // company's CNPJ instead.
        t.btnGerarBoletos->setVisible(RegistroDeBoletosDisponivel(m_contexto.EmpresaAtual().CNPJEMP()));
        t.btnagrupar->setEnabled(m_contexto.ItemVisivel(u"RefinanciamentodeContasaReceber1"_s));
        t.dtjuros->setReadOnly(!m_contexto.ItemHabilitado(u"FinanceiroBaixarcomdataretroativa1"_s));
        PeriodoNoDiaDeHoje(m_contexto, t.ini, t.fin);
        // A read-only box still accepts text set by code, so a user who may not change the date
        // works with today's.
        t.dtjuros->setText(DiaLongo(m_contexto.Relogio().now().date()));
        // Recorded as if already queried, so that merely passing through the date box after
        // opening does not start a query.
        m_jurosDaConsulta = t.dtjuros->text();
        const ListasDaFinanca listas(m_contexto.DM().Conexao());
        EncherEmpresas(m_contexto.DM().Conexao(), t.cbempcad, t.cbemp);
        // The company is found by the item's data here, not by its text as on the payable side.
        // When it is missing, -1 is raised to 0 and the first entry is selected.
        t.cbemp->setCurrentIndex(std::max(0, t.cbemp->findData(m_contexto.EmpresaAtual().CDEMP())));
        EncherCombo(t.cbtpg, listas.TiposDePagamento(FiltroDeTipos::ComNome, OrdemDaLista::PorNome), true);
        t.cbpor->clear();
        // The blank first entry carries code 0, which filtro reads as no carrier chosen.
        t.cbpor->addItem(QString(), 0);
        // The code is padded to four digits, so 33 gives "0033-" and the name. filtro cuts the
        // bank's three digits out of this text by position, so the format and that cut must change
        // together.
        for (const ItemDaLista &b : listas.Bancos(FiltroDeBancos::ComNome, OrdemDaLista::PorNome))
            t.cbpor->addItem(u"%1-%2"_s.arg(b.codigo.toInt(), 4, 10, QLatin1Char('0')).arg(b.texto), b.codigo.toInt());
    }

    bool consultar() override
    {
        // Noted before the attempt, not after its success: a date that is refused is told once,
        // and not again each time the box is left unchanged.
        m_jurosDaConsulta = t.dtjuros->text();
        try {
            // As on the payable side, an exception here leaves the earlier list in place. Recusa
            // is caught first because its message was already shown; other errors are told with
            // "Erro: " before them.
            m_lista = ListarTitulosDaBaixa(m_contexto.DM().Conexao(), filtro(), m_contexto.Relogio().now().date());
        } catch (const Recusa &) {
            return false;
        } catch (const Error &e) {
            MensagemOK(u"Erro: "_s + e.message());
            return false;
        }
        return true;
    }

    QStringList celulas(int linha) const override
    {
        // Nineteen cells in the order of kReceber.colunas. `mulven` goes under "Multa %" and
        // `devido.multa`, the amount, under "Multa". The last cell carries the mark as "*", so a
        // change of mark means redrawing the cells as well as the colour.
        const TituloDaBaixa &l = m_lista[linha];
        return {l.decli, QString::number(l.nrven), QString::number(l.nrtit), QString::number(l.seqtit),
                DiaLongo(l.dtreg.date()), DiaLongo(l.ventit), DiaLongo(l.dtBase), QString::number(l.dias),
                l.valtit.toString(2), l.devido.juros.toString(2), l.mulven.toString(2), l.devido.multa.toString(2),
                l.pctit.toString(2), l.vldesc.toString(2), l.devido.total.toString(2), l.nossonum, l.numnf,
                QString::number(l.chave.codemp), l.marcado ? u"*"_s : QString()};
    }

    QString nome(int linha) const override { return m_lista[linha].decli; }
    int empresa(int linha) const override { return m_lista[linha].chave.codemp; }

    void contar() override
    {
        // The sums come from TotaisDosMarcados, while lbContTit counts the whole list, marked or
        // not. The settle button follows the number of marks, so this has to run after each change
        // of the list or of a mark.
        const TotaisDaBaixa tot = TotaisDosMarcados(m_lista);
        t.TotPrinc->setText(tot.principal.toString(2));
        t.TotMult->setText(tot.multas.toString(2));
        t.TotJur->setText(tot.juros.toString(2));
        t.TotRec->setText(tot.receber.toString(2));
        t.lbContTit->setText(QString::number(m_lista.size()));
        t.BitBtn2->setEnabled(tot.marcados > 0);
    }

    std::optional<QString> pessoa(const QString &codigo) const override
    {
        // The code stays text here, and CheckBox2 says whether it is a "Matricula". filtro passes
        // the same code, company and mark to the query, so the name shown and the titles listed
        // are looked up alike.
        return ListasDaFinanca(m_contexto.DM().Conexao())
            .NomeDoCliente(codigo, t.cbempcad->currentData().toInt(), t.CheckBox2->isChecked());
    }

    QString pesquisarPessoa() const override { return PesquisarCliente(m_contexto); }

    QColor fundo(int linha) const override
    {
        // Rows 0, 2, 4 are white and the odd ones light grey.
        return linha % 2 == 0 ? QColor(Qt::white) : QColor(0xEF, 0xEF, 0xEF);
    }

    // Past the sixth column the arrows fold the columns on their left away
    // (right) and back (left), so that the last ones come into view beside
    // the customer; the grid still moves.
    bool tecla(const QKeyEvent &k) override
    {
        // Runs before the grid handles the key, so this is the column being left. At column 6,
        // Right hides column 5 and the grid then moves on to 7; there, Left shows column 6 again
        // before the grid moves back onto it. Returning false is what lets the grid make its move.
        const int coluna = t.DBGrid1->currentColumn();
        if (coluna > 5 && (k.key() == Qt::Key_Right || k.key() == Qt::Key_Left))
            t.DBGrid1->setColumnHidden(coluna - 1, k.key() == Qt::Key_Right);
        return false;
    }

    bool confirmar() override
    {
        // The dialog also learns whether a customer was given, the code, its registration company
        // and the carrier's text. After a query from a return file Edit1 has been emptied by
        // filtro, so the first value is false unless a code was typed since.
        const QString cliente = t.Edit1->text().trimmed();
        Tf_FinalBxLote dialogo(m_contexto, Marcadas(m_lista),
                               {!cliente.isEmpty(), cliente, t.cbempcad->currentData().toInt(), t.cbpor->currentText()},
                               &t);
        // Only an accepted dialog counts as a settlement; with any other result Baixar keeps the
        // list and its marks.
        return t.executarConfirmacao(dialogo) == QDialog::Accepted;
    }

private:
    // The interest date the list was last asked for.
    QString m_jurosDaConsulta;

    // Refused after telling the user why; no "Erro: " before it.
    struct Recusa
    {
    };

    // Turns the boxes into a filter in one of two ways. With a return file, only the interest
    // date, company, carrier, name choice and the file's numbers count; without one, the remaining
    // boxes are read. It throws Error for consultar to report, or Recusa when the user was already
    // told.
    FiltroDaBaixa filtro() const
    {
        FiltroDaBaixa f;
        const QDate hoje = m_contexto.Relogio().now().date();
        // Without a date in the box, interest is calculated up to today.
        const QDate juros = LerData(t.dtjuros->text(), u"Juros até"_s).value_or(hoje);
        // A negative setting counts as 0. With 5, a date exactly five days back is accepted and
        // one six days back is refused; with 0, today is the earliest. Later dates pass this
        // check.
        const int dias = std::max(m_contexto.ConfigAtual().DIASBAIXARCONTAS(), 0);
        if (juros < hoje.addDays(-dias))
            throw Error(u"A data dos juros pode voltar no máximo %1 dia(s)."_s.arg(dias));
        f.dataDosJuros = juros;
        f.cdemp = t.cbemp->currentData().toInt();
        f.codpor = t.cbpor->currentData().toInt();
        f.porFantasia = t.CheckBox1->isChecked();
        if (!t.Edit3->text().trimmed().isEmpty()) {
            // The carrier is required because its digits are passed on to the reading of the file;
            // code 0 is the blank entry.
            if (f.codpor <= 0) {
                MensagemOK(u"JÁ QUE VOCÊ ESCOLHEU UM ARQUIVO PARA LER, AGORA VOCÊ PRECISA ESCOLHER UM BANCO!!!"_s);
                throw Recusa();
            }
            // The file's own refusals are told as they are, not as a
            // failure of the query.
            try {
                // Takes the bank's digits from the text built in abrir: "0033-" and a name gives
                // "0033" after left(4), and "033" after mid(1).
                f.nossosNumeros =
                    NossosNumerosDoRetorno(t.Edit3->text().trimmed(), t.cbpor->currentText().left(4).mid(1));
            } catch (const Error &e) {
                MensagemOK(e.message());
                throw Recusa();
            }
            // Emptied only once the file was read, so a refused file leaves what the user typed.
            // The customer, number and period do not limit this query, and the function returns
            // before it reads the other boxes.
            t.Edit1->clear();
            t.Edit2->clear();
            t.ini->clear();
            t.fin->clear();
            return f;
        }
        f.cliente = t.Edit1->text();
        f.porMatricula = t.CheckBox2->isChecked();
        f.empcad = t.cbempcad->currentData().toInt();
        f.nossoNumero = t.Edit2->text();
        f.cdtpg = t.cbtpg->currentData().toInt();
        // A box that yields no number leaves the field's default, so the query is not narrowed by
        // it. The account below is treated the same way.
        if (const auto n = LerInteiro(t.edtTitulo->text(), u"Nr. Título"_s))
            f.nrtit = *n;
        if (const auto n = LerInteiro(t.edtConta->text(), u"Conta"_s))
            f.codred = *n;
        f.obs = t.edtObs->text();
        // One flag chooses which date the period below applies to: issue when set, otherwise due
        // date.
        f.porEmissao = t.rbEmissao->isChecked();
        f.ini = LerData(t.ini->text(), u"Período de"_s);
        f.fin = LerData(t.fin->text(), u"até"_s);
        return f;
    }
};

using Feicao = FeicaoDoLote;
using T = BaixaEmLoteDeTitulos;

// The payable screen as data. `controles` ties each member pointer to a name, and `grade`,
// `rodape` and the button bar refer to boxes by that name, so renaming one means changing each
// place. The order of `colunas` is fixed by LoteAPagar::celulas. `baixar` names the settling
// button because it differs by side: BitBtn4 here, whereas on the receivable side BitBtn4 picks a
// file.
const Feicao kPagar{
    .lado = Feicao::Lado::Pagar,
    .forma = {.classe = u"TF_BaixaLotePag"_s,
              .titulo = u"Baixa de Contas a Pagar (em lote)"_s,
              .sempreNoTopo = true,
              .controles = {{&T::ini, "ini", {}, 0, CaixaDeDia},
                            {&T::fin, "fin", {}, 0, CaixaDeDia},
                            {&T::Edit1, "Edit1"},
                            {&T::SpeedButton1, "SpeedButton1", u"F2"_s},
                            {&T::stfor, "stfor"},
                            {&T::cbemp, "cbemp"},
                            {&T::cbempcad, "cbempcad"},
                            {&T::BitBtn1, "BitBtn1", u"Ok"_s},
                            {&T::BitBtn4, "BitBtn4", u"Baixar"_s},
                            {&T::BitBtn3, "BitBtn3", u"Fechar"_s},
                            {&T::marcados, "marcados"}},
              .grade = {{u"Vencimento"_s, nullptr, 0, 0},
                        {{}, "ini", 0, 1},
                        {u"até"_s, nullptr, 0, 2},
                        {{}, "fin", 0, 3},
                        {u"Empresa"_s, nullptr, 0, 4},
                        {{}, "cbemp", 0, 5},
                        {u"Fornecedor"_s, nullptr, 1, 0},
                        {{}, "Edit1", 1, 1},
                        {{}, "SpeedButton1", 1, 2},
                        {{}, "stfor", 1, 3},
                        {u"Empresa Cad:"_s, nullptr, 1, 4},
                        {{}, "cbempcad", 1, 5},
                        {{}, "BitBtn1", 1, 6}},
              .aEsquerda = {},
              .aDireita = {"BitBtn4", "BitBtn3"}},
    .rodape = {{{}, "marcados", 0, 0}, {u"marcados para baixa"_s, nullptr, 0, 1}},
    .caixasDoF2 = {&T::ini, &T::fin, &T::Edit1},
    .colunas = {u"Fornecedor"_s, u"Duplicata"_s, u"Parcela"_s, u"Vencimento"_s, u"Valor "_s, u"Emp"_s},
    .dicaDaGrade = u"pressione 2 clicks ou SPACE para marcar/desmarcar..."_s,
    .baixar = &T::BitBtn4,
    .baixarSoComMarcados = false,
};

// The receivable screen as data, under the same rules of names as kPagar, with `colunas` following
// LoteAReceber::celulas. cbempcad is placed in the bottom bar, which is why the constructor sets
// its tab order by hand. baixarSoComMarcados makes Baixar do nothing when no title is marked.
const Feicao kReceber{
    .lado = Feicao::Lado::Receber,
    .forma = {.classe = u"TF_BaixaLoteRec"_s,
              .titulo = u"Baixa de Contas a Receber (em lote)"_s,
              .sempreNoTopo = false,
              .controles = {{&T::ini, "ini", {}, 0, CaixaDeDia},
                            {&T::fin, "fin", {}, 0, CaixaDeDia},
                            {&T::rbEmissao, "rbEmissao", u"Por Emissão"_s},
                            {&T::rbVencimento, "rbVencimento", u"Por Vencimento"_s},
                            {&T::Edit1, "Edit1", {}, 20},
                            {&T::SpeedButton1, "SpeedButton1", u"F2"_s},
                            {&T::CheckBox2, "CheckBox2", {}, 0, 0, u"Matricula"_s},
                            {&T::stcli, "stcli"},
                            {&T::cbpor, "cbpor"},
                            {&T::cbemp, "cbemp"},
                            {&T::cbtpg, "cbtpg"},
                            {&T::cbempcad, "cbempcad"},
                            {&T::Edit2, "Edit2", {}, 60},
                            {&T::edtTitulo, "edtTitulo", {}, 9},
                            {&T::edtConta, "edtConta", {}, 9},
                            {&T::SpeedButton2, "SpeedButton2", u"F2"_s},
                            {&T::edtObs, "edtObs", {}, 120},
                            {&T::Edit3, "Edit3"},
                            {&T::BitBtn4, "BitBtn4", u"..."_s},
                            {&T::dtjuros, "dtjuros", {}, 0, CaixaDeDia},
                            {&T::BitBtn1, "BitBtn1", u"OK"_s},
                            {&T::CheckBox1, "CheckBox1", u"Por Nome Fantasia"_s},
                            {&T::TotPrinc, "TotPrinc", u"0,00"_s},
                            {&T::TotMult, "TotMult", u"0,00"_s},
                            {&T::TotJur, "TotJur", u"0,00"_s},
                            {&T::TotRec, "TotRec", u"0,00"_s},
                            {&T::lbContTit, "lbContTit", u"0"_s},
                            {&T::BitBtn2, "BitBtn2", u"Baixar"_s},
                            {&T::Button1, "Button1", u"%"_s},
                            {&T::btnagrupar, "btnagrupar", u"Agrupar"_s},
                            {&T::btnGerarBoletos, "btnGerarBoletos", u"Gerar Boletos"_s},
                            {&T::BitBtn3, "BitBtn3", u"Fechar"_s}},
              .grade = {{u"Período de"_s, nullptr, 0, 0},
                        {{}, "ini", 0, 1},
                        {u"até"_s, nullptr, 0, 2},
                        {{}, "fin", 0, 3},
                        {{}, "rbEmissao", 0, 5},
                        {{}, "rbVencimento", 0, 7},
                        {u"Cliente"_s, nullptr, 1, 0},
                        {{}, "Edit1", 1, 1},
                        {{}, "SpeedButton1", 1, 2},
                        {{}, "CheckBox2", 1, 3},
                        {{}, "stcli", 1, 5},
                        {u"Portador"_s, nullptr, 1, 6},
                        {{}, "cbpor", 1, 7},
                        {u"Empresa"_s, nullptr, 2, 0},
                        {{}, "cbemp", 2, 1},
                        {u"Tipo Pgto"_s, nullptr, 2, 2},
                        {{}, "cbtpg", 2, 3},
                        {u"Nosso Número:"_s, nullptr, 2, 4},
                        {{}, "Edit2", 2, 5},
                        {u"Nr. Título"_s, nullptr, 2, 6},
                        {{}, "edtTitulo", 2, 7},
                        {u"Conta"_s, nullptr, 3, 0},
                        {{}, "edtConta", 3, 1},
                        {{}, "SpeedButton2", 3, 2},
                        {u"Obs.:"_s, nullptr, 3, 4},
                        {{}, "edtObs", 3, 5, 3},
                        {u"Arquivo:"_s, nullptr, 4, 0},
                        {{}, "Edit3", 4, 1, 2},
                        {{}, "BitBtn4", 4, 3},
                        {u"Juros até:"_s, nullptr, 4, 4},
                        {{}, "dtjuros", 4, 5},
                        {{}, "BitBtn1", 4, 7}},
              .aEsquerda = {},
              .aDireita = {"BitBtn2", "Button1", "btnagrupar", "btnGerarBoletos", "BitBtn3"}},
    .rodape = {{u"Empresa Cad:"_s, nullptr, 0, 0},
               {{}, "cbempcad", 0, 1},
               {{}, "CheckBox1", 0, 2},
               {u"Principal: "_s, nullptr, 0, 3},
               {{}, "TotPrinc", 0, 4},
               {u"Multas: "_s, nullptr, 0, 5},
               {{}, "TotMult", 0, 6},
               {u"Juros: "_s, nullptr, 0, 7},
               {{}, "TotJur", 0, 8},
               {u"Receber: "_s, nullptr, 0, 9},
               {{}, "TotRec", 0, 10},
               {u"Títulos:"_s, nullptr, 0, 11},
               {{}, "lbContTit", 0, 12}},
    .caixasDoF2 = {&T::ini, &T::fin, &T::Edit1, &T::Edit2, &T::edtTitulo, &T::edtConta, &T::edtObs, &T::Edit3,
                   &T::dtjuros},
    .colunas = {u"Cliente"_s, u"Pedido"_s, u"Título"_s, u"Seq"_s, u"Emissão"_s, u"Vencto"_s, u"Data Base"_s,
                u"dias"_s, u"Valor"_s, u"Juros"_s, u"Multa %"_s, u"Multa"_s, u"Recebido"_s, u"Desconto"_s,
                u"Total"_s, u"Nosso Número"_s, u"Nota Fiscal"_s, u"Emp"_s, u"St"_s},
    .dicaDaGrade = u"pressione 2 clicks ou ESPAÇO para marcar/desmarcar..."_s,
    .baixar = &T::BitBtn2,
    .baixarSoComMarcados = true,
};

} // namespace

TF_BaixaLotePag::TF_BaixaLotePag(shell::IContextoDoMenu &contexto, QWidget *parent)
    : BaixaEmLoteDeTitulos(kPagar, contexto, parent)
{
}

TF_BaixaLoteRec::TF_BaixaLoteRec(shell::IContextoDoMenu &contexto, QWidget *parent)
    : BaixaEmLoteDeTitulos(kReceber, contexto, parent)
{
}

// The order matters: the boxes first, then the grid, the layouts and the shared connections, and
// last the side, whose constructor uses both boxes and grid.
BaixaEmLoteDeTitulos::BaixaEmLoteDeTitulos(const FeicaoDoLote &feicao, shell::IContextoDoMenu &contexto,
                                           QWidget *parent)
    : TelaDaFinanca(contexto, parent), m_feicao(feicao)
{
    CriarForma(this, m_feicao.forma);
    // Resolved through the member pointer only now, because CriarForma has just created the button
    // it names.
    m_baixar = this->*m_feicao.baixar;
    DBGrid1 = Grade(this, "DBGrid1", m_feicao.colunas);
    DBGrid1->setToolTip(m_feicao.dicaDaGrade);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Events may reach the filter from here on, before m_lado exists; eventFilter tests for that.
    DBGrid1->installEventFilter(this);
    AplicaEstiloNasGrades(this);
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    auto *baixo = new QHBoxLayout;
    // The layouts find the boxes by name, so they can be built only after CriarForma and the grid.
    baixo->addLayout(GradeDosLugares(this, m_feicao.rodape));
    baixo->addLayout(BarraDosNomes(this, {}, m_feicao.forma.aDireita));
    auto *v = new QVBoxLayout(this);
    v->addLayout(GradeDosLugares(this, m_feicao.forma.grade));
    v->addWidget(DBGrid1);
    v->addLayout(baixo);

    connect(BitBtn1, &QPushButton::clicked, this, &BaixaEmLoteDeTitulos::BitBtn1Click);
    connect(m_baixar, &QPushButton::clicked, this, &BaixaEmLoteDeTitulos::Baixar);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    // Comes on Enter and on leaving the box, so the name beside the code is brought up to date
    // without a button.
    connect(Edit1, &QLineEdit::editingFinished, this, &BaixaEmLoteDeTitulos::Edit1Exit);
    connect(SpeedButton1, &QPushButton::clicked, this, &BaixaEmLoteDeTitulos::SpeedButton1Click);
    // F2 opens the supplier or customer search from each of these boxes, dates included, and the
    // chosen code still goes to Edit1.
    for (QLineEdit *BaixaEmLoteDeTitulos::*caixa : m_feicao.caixasDoF2)
        F2Pesquisa(this->*caixa, [this] { SpeedButton1Click(); });
    // The payables' company box looks up the supplier too, as its dates do.
    if (m_feicao.lado == FeicaoDoLote::Lado::Pagar && cbemp)
        F2Pesquisa(cbemp, [this] { SpeedButton1Click(); });
    // The double-clicked row is passed on, so the mark does not depend on which row is current.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { Marcar(r); });
    // Each side is bound to its own list in the screen. The connections made above use m_lado only
    // when they fire, so creating it after them is enough.
    if (m_feicao.lado == FeicaoDoLote::Lado::Pagar)
        m_lado = std::make_unique<LoteAPagar>(*this, m_contexto, m_aPagar);
    else
        m_lado = std::make_unique<LoteAReceber>(*this, m_contexto, m_aReceber);
    if (m_feicao.lado == FeicaoDoLote::Lado::Receber) {
        // "Empresa Cad:" sits in the bottom bar: Tab (and Enter) reach it
        // after the filter bar's OK, not between two filter boxes.
        QWidget::setTabOrder(BitBtn1, cbempcad);
        // Every filter box moves on with Enter, the lists and marks among
        // them; the customer's "F2" beside its box is clicked, never
        // stopped at.
        ui::TeclasDaTela::de(this)
            .enterAvanca({ini, fin, rbEmissao, rbVencimento, Edit1, CheckBox2, cbpor, cbemp, cbtpg, Edit2, edtTitulo,
                          edtConta, edtObs, Edit3, dtjuros})
            .enterPassa({SpeedButton1});
    }
}

// The grid is a child widget and is deleted by the QWidget base, after this class's members,
// m_lado among them, are gone.
BaixaEmLoteDeTitulos::~BaixaEmLoteDeTitulos()
{
    // The side goes first; the grid's keys no longer reach it.
    DBGrid1->removeEventFilter(this);
}

// Opening runs no query; the list stays empty until the user asks. contar runs even when abrir
// failed, so the counts and the settle button still agree with the list.
void BaixaEmLoteDeTitulos::aoAbrir()
{
    try {
        m_lado->abrir();
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    m_lado->contar();
}

// The single way to refresh the list: OK, the name choice, a column title, another interest date,
// a new rate and a grouping all come here. A refused query leaves both grid and list untouched, so
// they still match.
void BaixaEmLoteDeTitulos::BitBtn1Click()
{
    if (m_lado->consultar())
        mostrar();
}

// Makes the grid equal to the list again. An empty list gives zero rows and no current cell;
// otherwise the selection returns to the first row.
void BaixaEmLoteDeTitulos::mostrar()
{
    const int n = m_lado->linhas();
    DBGrid1->setRowCount(n);
    for (int r = 0; r < n; ++r)
        mostrarLinha(r);
    if (n > 0)
        DBGrid1->setCurrentCell(0, 0);
    m_lado->contar();
}

// Rewrites the whole row, since a mark may change a cell as well as the colour. A marked row gets
// blue; an unmarked one passes an invalid colour.
void BaixaEmLoteDeTitulos::mostrarLinha(int linha)
{
    LinhaDaListaDeTitulos(
        DBGrid1, linha, m_lado->celulas(linha), [](int) { return false; },
        m_lado->marcado(linha) ? QColor(Qt::blue) : QColor(), m_lado->fundo(linha));
}

// Toggles one row and steps to the next, so repeated keystrokes mark consecutive titles: in a list
// of five, row 2 moves on to row 3, while row 4 toggles and stays. The range check matters because
// currentRow() is -1 when no cell is current. The column is kept, or set to 0 when there is none.
void BaixaEmLoteDeTitulos::Marcar(int linha)
{
    const int n = m_lado->linhas();
    if (linha < 0 || linha >= n)
        return;
    m_lado->alternar(linha);
    mostrarLinha(linha);
    if (linha + 1 < n)
        DBGrid1->setCurrentCell(linha + 1, std::max(DBGrid1->currentColumn(), 0));
    m_lado->contar();
}

// For the keyboard, which has no row of its own and acts on the current one; with none, Marcar
// ignores the -1.
void BaixaEmLoteDeTitulos::marcar()
{
    Marcar(DBGrid1->currentRow());
}

bool BaixaEmLoteDeTitulos::eventFilter(QObject *o, QEvent *e)
{
    // The side is made after the grid, and may change the grid as it is.
    if (!m_lado || o != DBGrid1)
        return TelaDaFinanca::eventFilter(o, e);
    // The marking key and the typed letters come first, and what they take never reaches the side
    // or the grid. The names are asked for row by row, so the search uses the list as it stands.
    if (TeclaDaListaDeMarcar(
            DBGrid1, e, m_lado->linhas(), [this](int r) { return m_lado->nome(r); }, [this] { marcar(); }))
        return true;
    // The type is tested first because the cast is valid only for a key event.
    if (e->type() == QEvent::KeyPress && m_lado->tecla(*static_cast<QKeyEvent *>(e)))
        return true;
    return TelaDaFinanca::eventFilter(o, e);
}

void BaixaEmLoteDeTitulos::Edit1Exit()
{
    // stfor exists on the payable side and stcli on the receivable, so the one that is not null is
    // the label to fill.
    QLabel *nome = stfor ? stfor : stcli;
    // Cleared before the lookup, so a blank, unknown or failing code does not keep the previous
    // person's name beside it.
    nome->clear();
    if (Edit1->text().trimmed().isEmpty())
        return;
    try {
        nome->setText(m_lado->pessoa(Edit1->text().trimmed()).value_or(QString()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void BaixaEmLoteDeTitulos::SpeedButton1Click()
{
    const QString codigo = m_lado->pesquisarPessoa();
    // Cancelled: the code and name already on the screen stay.
    if (codigo.isEmpty())
        return;
    Edit1->setText(codigo);
    // setText does not emit editingFinished, so the name has to be looked up by an explicit call.
    Edit1Exit();
    Edit1->setFocus();
}

// Checks, confirms, then empties the list, in that order; each early return leaves the rows and
// marks for another try.
void BaixaEmLoteDeTitulos::Baixar()
{
    const int n = m_lado->linhas();
    QList<int> empresas;
    bool algum = false;
    for (int r = 0; r < n; ++r) {
        // Takes every row, marked or not, repeats included: rows of companies 7, 7 and 9 give a
        // list of three. The company check thus covers the whole list and not only what would be
        // settled.
        empresas << m_lado->empresa(r);
        algum = algum || m_lado->marcado(r);
    }
    try {
        ValidarEmpresasDoLote(m_contexto.DM().Conexao(), empresas, m_contexto.EmpresaAtual().CDEMP());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Applies to receivables only, and quietly; payables go on to their dialog even without marks.
    if (m_feicao.baixarSoComMarcados && !algum)
        return;
    if (!m_lado->confirmar())
        return;
    // The list is closed after a settlement, until the next query.
    m_lado->esvaziar();
    // Redraws from the emptied list, which also sets the counts back to zero and, for receivables,
    // turns the settle button off.
    mostrar();
}

// Sets one new interest percentage on the marked titles. Nothing is written before the answer was
// read as an amount, and an error returns before the list is refreshed, so the marks are still
// there for a second attempt.
void BaixaEmLoteDeTitulos::Button1Click()
{
    const QList<TituloDaBaixa> lista = Marcadas(m_aReceber);
    if (lista.isEmpty()) {
        MensagemOK(u"Você deve selecionar os Títulos para a Alteração do Percentual de Juros!!!"_s);
        return;
    }
    const auto resposta = perguntar(u"Novo Percentual?"_s, u"Informe aquí o Novo Percentual de Juros: "_s, QString());
    // Cancelling is an empty optional and stops here. An answer that yields no amount is a
    // different case: it goes on with Currency() as the rate.
    if (!resposta)
        return;
    try {
        const Currency taxa = LerDinheiro(*resposta, u"Novo Percentual"_s).value_or(Currency());
        QList<ChaveDoTitulo> chaves;
        for (const TituloDaBaixa &t : lista)
            chaves << t.chave;
        AlterarJurosDosTitulos(m_contexto.DM().Conexao(), chaves, taxa, true);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The interest and totals on screen were worked out with the old rate, so the list has to be
    // queried again.
    BitBtn1Click();
}

// Replaces the marked titles by a grouping into instalments, given their number and the days
// between them. Leaving at any of the three questions changes nothing.
void BaixaEmLoteDeTitulos::btnagruparClick()
{
    const QList<TituloDaBaixa> lista = Marcadas(m_aReceber);
    if (lista.isEmpty()) {
        MensagemOK(u"Você precisa selecionar os títulos a agrupar!"_s);
        return;
    }
    // Only 1 means yes; any other result ends the action.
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
        // Answers that yield no number count as 0, the same value the questions offer at first.
        // Both are read before AgruparTitulos is called, so an unreadable second answer cannot
        // leave a grouping half done.
        const int n = LerInteiro(*quantidade, u"Quantidade de parcelas"_s).value_or(0);
        const int dias = LerInteiro(*intervalo, u"Quantidade de dias"_s).value_or(0);
        AgruparTitulos(m_contexto.DM().Conexao(), lista, n, dias, m_contexto.EmpresaAtual().CDEMP(),
                       m_contexto.UsuarioAtual().CDUSU(), m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    MensagemOK(u"Processo Concluído com sucesso!"_s);
    // Reached only when the grouping did not throw; the marked rows on screen are out of date by
    // then.
    BitBtn1Click();
}

// Registers the marked titles with the bank's service. The list is not queried again afterwards,
// so the marks stay as they were.
void BaixaEmLoteDeTitulos::btnGerarBoletosClick()
{
    QList<TituloParaRegistro> lista;
    for (const TituloDaBaixa &t : Marcadas(m_aReceber))
        lista << TituloParaRegistro{t.nrtit, t.seqtit, t.valtit, t.jurdia, t.mulven, t.ventit, t.numnf, t.decta,
                                    t.codcli, t.empcli};
    try {
        // The database is used here, on the screen's own thread; the worker below receives only
        // the finished `registro`. The lambda captures it by reference, so it has to outlive the
        // work.
        const RegistroPronto registro =
            PrepararRegistroDeBoletos(m_contexto.DM().Conexao(), cbpor->currentText(), lista, m_contexto.EmpresaAtual());
        // The service may take its 15 s: the calls go on a worker while the
        // screen shows that it waits.
        ExecutarComProgresso(this, u"Gerar Boletos"_s, u"Registrando os boletos no serviço de cobrança..."_s, false,
                             [&](AndamentoDoTrabalho &) { EnviarRegistroDeBoletos(registro, caDoRegistro); });
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::finance::forms
