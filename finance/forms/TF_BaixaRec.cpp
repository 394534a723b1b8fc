/*
 * Receives the payment of one receivable title. The title comes from the caller through autocod
 * and cdemp, from its number and parcel, or from its nosso número; each way ends in carregar,
 * which fills the boxes and lets calcular derive days, interest, fine and total into m_calculo.
 * btconfClick builds the request from m_titulo, the boxes and m_calculo, checks it, asks, collects
 * cheques where the payment type needs them, writes and prints. Afterwards the form is emptied for
 * the next title, or closed if the caller chose the title. m_titulo is empty while no title is
 * loaded, and m_taxaPelosJuros tells whether a typed interest amount may change the daily rate.
 */
#include "finance/forms/TF_BaixaRec.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/DialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/Tf_IncCheq.h"
#include "finance/receivables/ListasDaFinanca.h"
#include "finance/receivables/ReciboDaBaixa.h"

#include <QCheckBox>
#include <QComboBox>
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

namespace vx::finance::forms {

TF_BaixaRec::TF_BaixaRec(shell::IContextoDoMenu &contexto, QWidget *parent) : TelaDaFinanca(contexto, parent)
{
    setObjectName(u"TF_BaixaRec"_s);
    setWindowTitle(u"Baixar Título - Receber"_s);
    auto *g = new QGridLayout;
    int linha = 0;
    auto rotulo = [this, g](const QString &texto, int l, int c) {
        auto *r = new QLabel(texto, this);
        g->addWidget(r, l, c);
    };
    tit = Caixa(this, "tit");
    seq = Caixa(this, "seq");
    DBEdit14 = Caixa(this, "DBEdit14", 15);
    cbempcad = new QComboBox(this);
    cbempcad->setObjectName(u"cbempcad"_s);
    rotulo(u"Empresa Cad:"_s, linha, 0);
    g->addWidget(cbempcad, linha, 1);
    rotulo(u"Título"_s, linha, 2);
    g->addWidget(tit, linha, 3);
    g->addWidget(seq, linha, 4);
    rotulo(u"Nosso Número"_s, linha, 5);
    g->addWidget(DBEdit14, linha++, 6);
    valor = Caixa(this, "valor");
    vencto = Caixa(this, "vencto");
    SomenteLeitura(valor);
    SomenteLeitura(vencto);
    baixa = CaixaDeData(this, "baixa");
    Ddias = Caixa(this, "Ddias");
    SomenteLeitura(Ddias);
    rotulo(u"Valor Título"_s, linha, 0);
    g->addWidget(valor, linha, 1);
    rotulo(u"Vencimento"_s, linha, 2);
    g->addWidget(vencto, linha, 3);
    rotulo(u"Data Baixa"_s, linha, 4);
    g->addWidget(baixa, linha, 5);
    rotulo(u"Dias"_s, linha, 6);
    g->addWidget(Ddias, linha++, 7);
    DBEdit5 = Caixa(this, "DBEdit5");
    juros = Caixa(this, "juros");
    DBEdit6 = Caixa(this, "DBEdit6");
    multa = Caixa(this, "multa");
    rotulo(u"Juros ao dia%"_s, linha, 0);
    g->addWidget(DBEdit5, linha, 1);
    g->addWidget(juros, linha, 2);
    rotulo(u"Multa%"_s, linha, 3);
    g->addWidget(DBEdit6, linha, 4);
    g->addWidget(multa, linha++, 5);
    DBEdit13 = Caixa(this, "DBEdit13");
    jp = Caixa(this, "jp");
    SomenteLeitura(jp);
    DBEdit1 = Caixa(this, "DBEdit1");
    rotulo(u"Valor Custas"_s, linha, 0);
    g->addWidget(DBEdit13, linha, 1);
    rotulo(u"Já Recebido"_s, linha, 2);
    g->addWidget(jp, linha, 3);
    rotulo(u"Valor Desconto"_s, linha, 4);
    g->addWidget(DBEdit1, linha++, 5);
    total = Caixa(this, "total");
    SomenteLeitura(total);
    valorBaixa = Caixa(this, "valorBaixa");
    rotulo(u"TOTAL:"_s, linha, 0);
    g->addWidget(total, linha, 1);
    rotulo(u"PAGO:"_s, linha, 2);
    g->addWidget(valorBaixa, linha++, 3);
    tipo = new QComboBox(this);
    tipo->setObjectName(u"tipo"_s);
    rotulo(u"Pagamento"_s, linha, 0);
    g->addWidget(tipo, linha++, 1, 1, 3);
    DBEdit3 = Caixa(this, "DBEdit3");
    DBLookupComboBox2 = new QComboBox(this);
    DBLookupComboBox2->setObjectName(u"DBLookupComboBox2"_s);
    rotulo(u"Portador"_s, linha, 0);
    g->addWidget(DBEdit3, linha, 1);
    g->addWidget(DBLookupComboBox2, linha++, 2, 1, 3);
    DBEdit4 = Caixa(this, "DBEdit4");
    DBLookupComboBox3 = new QComboBox(this);
    DBLookupComboBox3->setObjectName(u"DBLookupComboBox3"_s);
    st_conta = new QLabel(this);
    st_conta->setObjectName(u"st_conta"_s);
    rotulo(u"Conta"_s, linha, 0);
    g->addWidget(DBEdit4, linha, 1);
    g->addWidget(DBLookupComboBox3, linha, 2, 1, 3);
    g->addWidget(st_conta, linha++, 5, 1, 3);
    DBEdit15 = Caixa(this, "DBEdit15", 60);
    MaiusculasAoDigitar(DBEdit15);
    rotulo(u"Observações"_s, linha, 0);
    g->addWidget(DBEdit15, linha++, 1, 1, 7);
    ImpRec = new QCheckBox(u"Recibo Matricial"_s, this);
    ImpRec->setObjectName(u"ImpRec"_s);
    CheckBox1 = new QCheckBox(u"Recibo Laser"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    btconf = Botao(this, "btconf", u"Baixar"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Cancela"_s);
    QHBoxLayout *b = BarraDeBotoes({ImpRec, CheckBox1}, {btconf, BitBtn2});
    DBGrid1 = Grade(this, "DBGrid1", {u"Titulo"_s, u"Parc"_s, u"Valor"_s, u"Bco"_s, u"Nosso Num"_s});
    // Stays hidden until a nosso número matches more than one title and DBEdit14Exit fills it.
    DBGrid1->hide();
    auto *l = new QVBoxLayout(this);
    l->addWidget(DBGrid1);
    l->addLayout(g);
    l->addLayout(b);
    for (QLineEdit *e : {DBEdit5, juros, DBEdit6, multa, DBEdit13, DBEdit1, valorBaixa})
        VirgulaNoLugarDoPonto(e);

    connect(seq, &QLineEdit::editingFinished, this, &TF_BaixaRec::segExit);
    connect(DBEdit14, &QLineEdit::editingFinished, this, &TF_BaixaRec::DBEdit14Exit);
    connect(baixa, &QLineEdit::editingFinished, this, &TF_BaixaRec::baixaExit);
    connect(DBEdit3, &QLineEdit::editingFinished, this, &TF_BaixaRec::DBEdit3Exit);
    connect(DBEdit4, &QLineEdit::editingFinished, this, &TF_BaixaRec::DBEdit4Exit);
    connect(valorBaixa, &QLineEdit::editingFinished, this, &TF_BaixaRec::valorBaixaExit);
    // Costs and discount change what is owed, so the amount paid is refilled with the new total.
    // Clearing the flag afterwards means that an interest amount typed later no longer alters the
    // daily rate.
    for (QLineEdit *e : {DBEdit13, DBEdit1})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (e->text().trimmed().isEmpty())
                e->setText(u"0,00"_s);
            calcular(true);
            m_taxaPelosJuros = false;
        });
    // A new interest or fine rate updates the amounts and the total but, through calcular(false),
    // leaves the amount in valorBaixa as it is.
    for (QLineEdit *e : {DBEdit5, DBEdit6})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (e->text().trimmed().isEmpty())
                e->setText(u"0,00"_s);
            calcular(false);
            m_taxaPelosJuros = false;
        });
    connect(juros, &QLineEdit::editingFinished, this, &TF_BaixaRec::jurosExit);
    // A typed fine is not fed into the calculation. It stays in the box, where btconfClick reads
    // it, until the next calcular writes the calculated fine over it.
    connect(multa, &QLineEdit::editingFinished, this, [this] {
        if (multa->text().trimmed().isEmpty())
            multa->setText(u"0,00"_s);
        m_taxaPelosJuros = false;
    });
    // activated comes only from a choice by the user, not from setCurrentIndex, so loading a title
    // does not pass through here. The boleto fee of the chosen carrier replaces the one held in
    // the loaded title.
    connect(DBLookupComboBox2, &QComboBox::activated, this, [this](int i) {
        DBEdit3->setText(DBLookupComboBox2->itemData(i).toString());
        if (m_titulo)
            m_titulo->txEmisbol = Currency::fromVariant(
                ListasDaFinanca(m_contexto.DM().Conexao()).TaxaDoBoleto(DBEdit3->text()));
    });
    // setText does not emit editingFinished, so the handler is called directly to show the name
    // and put the account into the title.
    connect(DBLookupComboBox3, &QComboBox::activated, this, [this](int i) {
        DBEdit4->setText(DBLookupComboBox3->itemData(i).toString());
        DBEdit4Exit();
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { DBGrid1Escolher(r); });
    connect(btconf, &QPushButton::clicked, this, &TF_BaixaRec::btconfClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Covers activation from the keyboard as well. Where a double click also activates the cell,
    // the same row is simply loaded a second time.
    connect(DBGrid1, &QTableWidget::cellActivated, this, [this](int r, int) { DBGrid1Escolher(r); });
    EnterPassaAoProximo(this);

    // Asks for the cheques of one title in a modal dialog. A dialog left without passing returns
    // no list at all, which btconfClick treats like an empty one: nothing is settled. Being a
    // replaceable function, it can be exchanged without touching btconfClick.
    entradaDeCheques = [this](const TituloParaBaixa &t, Currency aReceber) -> std::optional<QList<ChequeRecebido>> {
        Tf_IncCheq dialogo(m_contexto, EntradaDeCheques::Modo::UmTitulo, aReceber, this);
        dialogo.codcli = QString::number(t.codcli);
        dialogo.empcli = t.empcli;
        // The chosen payment type's account receives the cheques.
        const int conta = ListasDaFinanca(m_contexto.DM().Conexao()).ContaDoTipo(tipoEscolhido());
        dialogo.codconta = QString::number(conta);
        dialogo.cdcli->setText(QString::number(t.codcli));
        dialogo.pedido->setText(QString::number(t.nrtit));
        dialogo.codred->setText(QString::number(conta));
        dialogo.Edit1->setText(DinheiroExibido(aReceber));
        dialogo.exec();
        if (!dialogo.passou())
            return std::nullopt;
        return dialogo.cheques();
    };
}

void TF_BaixaRec::preencherListas()
{
    Session &s = m_contexto.DM().Conexao();
    // By code, as the payables settlement: the cash type the shop starts
    // with comes first and is the one selected.
    EncherTiposQueLancamNoCaixa(tipo, s, false);
    const ListasDaFinanca listas(s);
    DBLookupComboBox2->clear();
    // The codes are stored as trimmed text because carregar and DBEdit3Exit look them up as text
    // with findData; surrounding spaces would make the lookup fail.
    for (const ItemDaLista &b : listas.Bancos(FiltroDeBancos::Ativos, OrdemDaLista::PorNome))
        DBLookupComboBox2->addItem(b.texto, b.codigo.toString().trimmed());
    DBLookupComboBox3->clear();
    // Only analytic accounts of the credit kind are offered, while DBEdit4Exit checks a typed code
    // for being analytic alone.
    for (const ItemDaLista &c : listas.Contas({.natureza = FiltroDeContas::Natureza::Credito, .analiticas = true}))
        DBLookupComboBox3->addItem(c.texto, c.codigo.toInt());
    cbempcad->clear();
    // The number is kept as item data too, since segExit takes from it the company in which a
    // title is looked for.
    for (int cdemp : listas.Empresas())
        cbempcad->addItem(QString::number(cdemp), cdemp);
}

void TF_BaixaRec::aoAbrir()
{
    try {
        preencherListas();
        PrepararDataDaBaixa(baixa, m_contexto);
        const QDate hoje = m_contexto.Relogio().now().date();
        // The caller has already chosen the title, so number and parcel are locked. btconfClick
        // later uses the enabled state of tit to tell this use from entering one title after
        // another.
        if (autocod > 0) {
            tit->setEnabled(false);
            seq->setEnabled(false);
            // If the key matches nothing, the form opens empty without a message, and btconfClick
            // refuses to go on because m_titulo is empty.
            if (const std::optional<TituloParaBaixa> t = TituloPorChave(m_contexto.DM().Conexao(), autocod, cdemp)) {
                // Set before carregar, which calculates the charges for the date found in this
                // box.
                baixa->setText(DataInicialDaBaixa(t->ventit, Database, hoje).toString(u"dd/MM/yyyy"_s));
                carregar(*t);
            }
            DBEdit14->setFocus();
        } else {
            tit->setFocus();
        }
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
}

QDate TF_BaixaRec::dataDaBaixa() const
{
    return DataDaBaixa(baixa, m_contexto.Relogio().now().date());
}

// Reads a money box and does not fail: an empty or unreadable text counts as zero. "1.234,56"
// becomes "1234,56" before parsing. A point is never a decimal mark here, so "10.50" would be read
// as 1050, and since the minus sign is dropped, "-5,00" is read as 5,00.
Currency TF_BaixaRec::dinheiro(QLineEdit *caixa) const
{
    QString t = caixa->text().trimmed();
    if (t.isEmpty())
        return {};
    // Separators of thousands, and "-" or "/", go before reading.
    t.remove(u'.').remove(u'-').remove(u'/');
    return Currency::parse(t).value_or(Currency());
}

int TF_BaixaRec::tipoEscolhido() const
{
    return tipo->currentData().toInt();
}

void TF_BaixaRec::carregar(const TituloParaBaixa &t)
{
    // Off by default for each title loaded; segExit turns it on again after this call.
    m_taxaPelosJuros = false;
    // Must come before the calls at the end: DBEdit4Exit writes the account into m_titulo, and
    // calcular returns at once without it.
    m_titulo = t;
    // The caption doubles as storage for the customer's name: btconfClick uses it as the history
    // text and emitirRecibo as the customer on the receipt.
    setWindowTitle(t.decli);
    tit->setText(QString::number(t.nrtit));
    seq->setText(QString::number(t.seqtit));
    DBEdit14->setText(t.nossonum);
    valor->setText(u" "_s + DinheiroExibido(t.valtit));
    vencto->setText(u" "_s + t.ventit.toString(u"dd/MM/yyyy"_s));
    jp->setText(DinheiroExibido(t.pctit));
    DBEdit5->setText(DinheiroExibido(t.jurdia));
    DBEdit6->setText(DinheiroExibido(t.mulven));
    DBEdit13->setText(DinheiroExibido(t.custas));
    DBEdit1->setText(DinheiroExibido(t.vldesc));
    DBEdit15->setText(t.obstit);
    DBEdit3->setText(QString::number(t.codpor));
    // A carrier missing from the list gives -1, which leaves the combo without a selection while
    // the code box still shows the title's carrier.
    const int p = DBLookupComboBox2->findData(QString::number(t.codpor));
    DBLookupComboBox2->setCurrentIndex(p);
    DBEdit4->setText(t.codred > 0 ? QString::number(t.codred) : QString());
    DBEdit4Exit();
    calcular(true);
}

// Drops the title together with its calculation, so no old total remains to compare against.
// Number, parcel, date and caption are left to the caller.
void TF_BaixaRec::esvaziar()
{
    m_titulo.reset();
    m_calculo = {};
    for (QLineEdit *e : {DBEdit14, valor, vencto, Ddias, DBEdit5, juros, DBEdit6, multa, DBEdit13, jp, DBEdit1, total,
                         valorBaixa, DBEdit3, DBEdit4, DBEdit15})
        e->clear();
    st_conta->clear();
}

// Recalculates from the boxes and writes the calculated interest and fine over what they held.
// With reporValor the amount paid becomes the full total; without it an amount already typed is
// kept.
void TF_BaixaRec::calcular(bool reporValor)
{
    if (!m_titulo)
        return;
    TituloParaBaixa t = *m_titulo;
    t.jurdia = dinheiro(DBEdit5);
    t.mulven = dinheiro(DBEdit6);
    t.custas = dinheiro(DBEdit13);
    t.vldesc = dinheiro(DBEdit1);
    // Only the two rates are stored back in the loaded title. Costs and discount live in their
    // boxes, and btconfClick copies them into the request.
    m_titulo->jurdia = t.jurdia;
    m_titulo->mulven = t.mulven;
    m_calculo = CalcularBaixa(t, dataDaBaixa());
    Ddias->setText(QString::number(m_calculo.dias));
    juros->setText(DinheiroExibido(m_calculo.juros));
    multa->setText(DinheiroExibido(m_calculo.multa));
    total->setText(DinheiroExibido(m_calculo.total));
    if (reporValor)
        valorBaixa->setText(m_calculo.total.toString(2, false));
}

void TF_BaixaRec::segExit()
{
    // Leaving number or parcel empty is the way to search by nosso número instead: DBEdit14Exit
    // searches only while both are empty.
    if (tit->text().trimmed().isEmpty() || seq->text().trimmed().isEmpty()) {
        esvaziar();
        DBEdit14->setFocus();
        return;
    }
    const std::optional<TituloParaBaixa> t = TituloPorNumero(m_contexto.DM().Conexao(), cbempcad->currentData().toInt(),
                                                             tit->text().trimmed().toInt(), seq->text().trimmed().toInt());
    if (!t) {
        MensagemOK(u"Título não encontrado!"_s);
        tit->setFocus();
        return;
    }
    carregar(*t);
    // Must follow carregar, which clears the flag. Of the ways to load a title, only this one lets
    // a typed interest amount set the daily rate.
    m_taxaPelosJuros = true;
}

// Turns an interest amount typed by the user into a daily rate and recalculates everything from
// that rate. The flag stays on, so a second correction of the amount is converted too.
void TF_BaixaRec::jurosExit()
{
    if (juros->text().trimmed().isEmpty())
        juros->setText(u"0,00"_s);
    if (!m_titulo || !m_taxaPelosJuros)
        return;
    const Currency digitado = dinheiro(juros);
    // Compared as text with two decimals, so leaving the box unchanged does not replace the rate
    // by one derived from a rounded amount.
    if (digitado.toString(2) == m_calculo.juros.toString(2))
        return;
    const auto taxa = TaxaDiariaDosJuros(digitado, m_titulo->valtit, m_calculo.dias);
    if (!taxa)
        return;
    // Four decimals keep the recalculated interest close to the typed one. By simple interest,
    // 12,34 on 1.000,00 over 10 days is 0,1234% a day; cut to 0,12% it would give back 12,00.
    DBEdit5->setText(taxa->toString(4, true));
    calcular(true);
}

void TF_BaixaRec::DBEdit14Exit()
{
    // Searches only while number and parcel are both empty. Once a title is loaded they are
    // filled, so editing this box no longer searches but corrects the title's nosso número, which
    // btconfClick sends with the request.
    if (!tit->text().trimmed().isEmpty() || !seq->text().trimmed().isEmpty() || DBEdit14->text().trimmed().isEmpty() ||
        (m_titulo && m_titulo->nossonum == DBEdit14->text().trimmed()))
        return;
    m_encontrados = TitulosPorNossoNumero(m_contexto.DM().Conexao(), DBEdit14->text());
    if (m_encontrados.isEmpty()) {
        MensagemOK(u"Título não encontrado!"_s);
        tit->setFocus();
        return;
    }
    // The first match is loaded even when there are several, so the form and the row selected in
    // the grid agree from the start.
    carregar(m_encontrados.first());
    if (m_encontrados.size() > 1) {
        DBGrid1->setRowCount(0);
        // Rows are added in the order of m_encontrados, because DBGrid1Escolher uses the row
        // number as an index into that list.
        for (const TituloParaBaixa &t : m_encontrados) {
            const int r = DBGrid1->rowCount();
            DBGrid1->insertRow(r);
            DBGrid1->setItem(r, 0, Celula(QString::number(t.nrtit)));
            DBGrid1->setItem(r, 1, Celula(QString::number(t.seqtit)));
            DBGrid1->setItem(r, 2, Celula(DinheiroExibido(t.valtit)));
            DBGrid1->setItem(r, 3, Celula(QString::number(t.codpor)));
            DBGrid1->setItem(r, 4, Celula(t.nossonum));
        }
        DBGrid1->show();
        DBGrid1->setCurrentCell(0, 0);
        DBGrid1->setFocus();
    }
}

void TF_BaixaRec::DBGrid1Escolher(int linha)
{
    if (linha < 0 || linha >= m_encontrados.size())
        return;
    carregar(m_encontrados[linha]);
    DBGrid1->hide();
    // A read-only date box is passed over, and the focus is then not moved from here.
    if (!baixa->isReadOnly())
        baixa->setFocus();
}

void TF_BaixaRec::baixaExit()
{
    QString texto = baixa->text();
    texto.remove(u'_');
    // An untouched mask "__/__/____" loses its underscores, then its slashes, and ends up empty.
    // That means today, unlike an incomplete date, which is refused.
    if (QString(texto).remove(u'/').trimmed().isEmpty()) {
        baixa->setText(m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s));
    } else if (!QDate::fromString(texto.trimmed(), u"dd/MM/yyyy"_s).isValid()) {
        MensagemOK(u"Data inválida"_s);
        baixa->setFocus();
        return;
    }
    const QDate hoje = m_contexto.Relogio().now().date();
    bool limitada = false;
    // The limit depends on the configured number of days and on whether the user is an
    // administrator; limitada reports that the date had to be changed.
    const QDate d = LimitarDataDaBaixa(dataDaBaixa(), hoje, m_contexto.ConfigAtual().DIASBAIXARCONTAS(),
                                       m_contexto.Sessao().administrador, &limitada);
    if (limitada)
        MensagemOK(u"Esta conta não pode ser baixada com esta data, pois está acima do limite de dias permitido!"_s);
    // Whatever date comes back is written to the box, since dataDaBaixa reads it from there both
    // for the calculation below and for the request.
    baixa->setText(d.toString(u"dd/MM/yyyy"_s));
    calcular(true);
}

// An empty code is accepted: btconfClick then finds 0 and keeps the title's own carrier. Codes are
// compared as text, so "07" does not find "7".
void TF_BaixaRec::DBEdit3Exit()
{
    const QString codigo = DBEdit3->text().trimmed();
    if (codigo.isEmpty())
        return;
    const int i = DBLookupComboBox2->findData(codigo);
    if (i < 0) {
        MensagemOK(u"Código do Portador Inválido!!!"_s);
        DBEdit3->setFocus();
        return;
    }
    DBLookupComboBox2->setCurrentIndex(i);
}

void TF_BaixaRec::DBEdit4Exit()
{
    const QString codigo = DBEdit4->text().trimmed();
    if (codigo.isEmpty()) {
        st_conta->clear();
        return;
    }
    const std::optional<QString> nome =
        ListasDaFinanca(m_contexto.DM().Conexao()).NomeDaConta(codigo.toInt(), {.analiticas = true});
    // Blank for an unknown code, so the label does not show the name of the former account while
    // the message is up.
    st_conta->setText(nome.value_or(QString()));
    if (!nome) {
        // A receivable is booked to an income account: the word "Despesa"
        // of the payables' message would send the user to the wrong one.
        MensagemOK(u"Código da Conta Inválido!!!"_s);
        DBEdit4->setFocus();
        return;
    }
    // Only a code whose name was found reaches the title, and the request takes its account from
    // there and not from the box.
    if (m_titulo)
        m_titulo->codred = codigo.toInt();
}

void TF_BaixaRec::valorBaixaExit()
{
    const Currency v = dinheiro(valorBaixa);
    // Rewritten in display form, so an unreadable entry turns visibly into zero.
    valorBaixa->setText(DinheiroExibido(v));
    // Compared in cents, as fractions below a cent in the total must not refuse a payment equal to
    // the rounded total. Without a title there is no limit to apply.
    if (m_titulo && v.roundedHalfAwayFromZero(2) > m_calculo.total.roundedHalfAwayFromZero(2)) {
        MensagemOK(u"Valor informado maior o normal corrigido!"_s);
        valorBaixa->setFocus();
    }
}

void TF_BaixaRec::btconfClick()
{
    if (!m_titulo) {
        MensagemOK(u"Título não encontrado!"_s);
        // With the number locked by the caller, the focus goes to the nosso número box instead.
        tit->isEnabled() ? tit->setFocus() : DBEdit14->setFocus();
        return;
    }
    Session &s = m_contexto.DM().Conexao();
    const QDateTime agora = m_contexto.Relogio().now();
    PedidoDeBaixa p;
    // Everything below changes this copy, so a refusal or a "no" to the question leaves the loaded
    // title unchanged.
    p.titulo = *m_titulo;
    p.titulo.nossonum = DBEdit14->text().trimmed();
    p.titulo.obstit = DBEdit15->text().trimmed();
    p.dataDaBaixa = dataDaBaixa();
    p.recebido = dinheiro(valorBaixa);
    p.juros = dinheiro(juros);
    p.multa = dinheiro(multa);
    p.custas = dinheiro(DBEdit13);
    p.desconto = dinheiro(DBEdit1);
    // calcular does not store these two in m_titulo, so the copy would otherwise carry the values
    // read when the title was loaded.
    p.titulo.custas = p.custas;
    p.titulo.vldesc = p.desconto;
    p.calculo = m_calculo;
    p.cdtpg = tipoEscolhido();
    p.portador = DBEdit3->text().trimmed().toInt();
    // The carrier box stands for the title's carrier: the money received
    // goes into the cash book of the carrier chosen there (a cash receipt
    // into the shop's wallet), not of the one the title was issued with.
    if (p.portador > 0)
        p.titulo.codpor = p.portador;
    p.historico = windowTitle();
    const AutorDaBaixa autor = AutorDaBaixaAtual(m_contexto);
    // Date and amount are checked in a callback, which also receives the date box and whether the
    // date is in the future; false ends the attempt before the title's own checks.
    if (!ValidarADataDaBaixa([&] { ValidarDataEValor(p, agora.date()); }, p.dataDaBaixa > agora.date(), baixa))
        return;
    // The title's own checks (its account, its company) come before the
    // question, so a confirmed settlement is not then refused.
    try {
        ValidarTituloDaBaixa(s, p, autor);
    } catch (const Error &e) {
        MensagemDoErro(e);
        // Without an account the user is taken to the box where it is entered.
        if (p.titulo.codred <= 0)
            DBEdit4->setFocus();
        return;
    }
    if (MensagemSimNao(u"Confirma Recebimento?"_s) != 1)
        return;
    const bool pedeCheques = ListasDaFinanca(s).TipoPedeCheques(p.cdtpg);
    if (pedeCheques) {
        const std::optional<QList<ChequeRecebido>> cheques = entradaDeCheques(p.titulo, p.recebido);
        // The cheques are collected after the confirmation but before the write, so giving up here
        // leaves nothing recorded.
        if (!cheques || cheques->isEmpty()) {
            MensagemOK(u"Cheque Não foi Cadastrado no Sistema!"_s);
            return;
        }
        p.cheques = *cheques;
        Currency soma;
        for (const ChequeRecebido &c : p.cheques)
            soma += c.valor;
        // The cheques decide the amount received, not the box: with 500,00 typed and cheques of
        // 300,00 and 180,00, the settlement is written for 480,00.
        p.recebido = soma;
    }
    p.lancarNoCaixa = LancarNoLivroCaixa(m_contexto);
    BaixaFeita feita;
    try {
        feita = GravarBaixa(s, p, autor, agora);
    } catch (const Error &e) {
        // Neither receipt nor clearing follows a failed write, so the entries remain for another
        // attempt.
        MensagemDoErro(e);
        return;
    }
    // Must run before the boxes are cleared, because the receipt takes number, parcel, due date,
    // days, rates and customer from the boxes and the caption.
    emitirRecibo(p, feita);
    DBEdit14->clear();
    // An enabled number box means titles are entered one after another: the form is emptied, gets
    // back its own caption and today's date, and waits for the next number. Otherwise the caller's
    // single title is done and the dialog closes.
    if (tit->isEnabled()) {
        tit->clear();
        seq->clear();
        esvaziar();
        setWindowTitle(u"Baixar Título - Receber"_s);
        baixa->setText(agora.date().toString(u"dd/MM/yyyy"_s));
        tit->setFocus();
    } else {
        accept();
    }
}

// The two check boxes are independent, so one settlement can give both receipts, or none. The
// settlement is already written at this point.
void TF_BaixaRec::emitirRecibo(const PedidoDeBaixa &p, const BaixaFeita &feita)
{
    if (!ImpRec->isChecked() && !CheckBox1->isChecked())
        return;
    const QDateTime agora = m_contexto.Relogio().now();
    if (ImpRec->isChecked()) {
        DadosDoReciboDaBaixa d;
        d.numero = feita.recibo;
        d.recebido = p.recebido;
        d.cliente = windowTitle();
        d.titulo = tit->text().trimmed();
        d.parcela = seq->text().trimmed();
        d.vencimento = vencto->text().trimmed();
        d.numnf = p.titulo.numnf;
        d.dias = Ddias->text();
        d.jurosAoDia = DBEdit5->text();
        d.multa = DBEdit6->text();
        d.custas = DBEdit13->text();
        d.descontos = DBEdit1->text();
        d.valtit = p.titulo.valtit;
        // The amount received before this settlement, as read when the title was loaded.
        d.pctitAnterior = p.titulo.pctit;
        d.total = p.calculo.total;
        // Queried after the write, so the customer's open titles are summed up with this
        // settlement already recorded.
        d.outros = ResumirTitulosEmAberto(m_contexto.DM().Conexao(), p.titulo.codcli, p.titulo.empcli, agora);
        d.emissao = agora;
        d.apelido = m_contexto.EmpresaAtual().APELIDO();
        m_contexto.Dialogos().Imprimir(LinhasDoReciboDaBaixa(d));
    }
    if (CheckBox1->isChecked()) {
        // The customer is the payer here and fills decli. The value is the amount in the request,
        // which for cheques is their sum.
        AbrirModal(m_contexto, u"Tf_Recibo"_s, u"Recibo Avulso"_s, this,
                   {{u"decli"_s, windowTitle()},
                    {u"ref1"_s, u"REF PAGAMENTO TITULO NR. "_s + tit->text().trimmed()},
                    {u"ref2"_s, st_conta->text()},
                    {u"ref3"_s, p.titulo.obstit},
                    {u"cnpjcpf"_s, p.titulo.cnpjcpf},
                    {u"valor"_s, DinheiroExibido(p.recebido)},
                    {u"cdcli"_s, p.titulo.codcli}});
    }
}

} // namespace vx::finance::forms
