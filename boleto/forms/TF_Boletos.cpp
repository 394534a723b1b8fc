/*
 * Runs the dialog that issues boletos and duplicatas for a list of titles. carregar fills m_linhas
 * from the database and mostrarLinhas copies it to the grid, so grid row r stands for m_linhas[r]
 * and the handlers rely on that match. Edits pass through celulaEditada to the database and then
 * to m_linhas. btnBoletoClick registers the whole list at the gateway or numbers it into one PDF,
 * while BitBtn3Click prints the current title alone. Both reload the list after a successful run,
 * so whatever must survive them is kept by autocod and not by row.
 */
#include "boleto/forms/TF_Boletos.h"

#include "boleto/forms/CelulaDaGrade.h"
#include "boleto/engine/Boleto.h"
#include "boleto/issue/ContaDeCobranca.h"
#include "boleto/issue/CorreioDosBoletos.h"
#include "core/dm/EnviadorDeEmail.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/Setting.h"
#include "boleto/issue/RegistroNoGateway.h"
#include "boleto/issue/fixed/Duplicata.h"
#include "boleto/issue/fixed/ImpressaoDoBoletoFixo.h"
#include "boleto/issue/fixed/LayoutDoBoletoFixo.h"
#include "boleto/issue/fixed/SantanderPeloComponente.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_BCO.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/report/Renderer.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/util/DialogService.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace vx::boleto::forms {

namespace {

// The grid's columns in the order of the header labels, counted from 0. Colunas comes last and so
// equals their number, 10; a new column goes before it and needs its label in the same place.
enum Coluna { cTitulo, cSeq, cPedido, cNota, cValor, cVenc, cJuros, cMulta, cNosso, cEnv, Colunas };

// Blank or non-numeric text gives 0, which carregar takes as "not given" for the company: " 42 "
// becomes 42, while "" and "12a" become 0.
int inteiro(const QString &t)
{
    return t.trimmed().toInt();
}

} // namespace

TF_Boletos::TF_Boletos(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"F_Boletos"_s);
    setWindowTitle(u"Emissão de Documentos"_s);

    bco = new QComboBox(this);
    bco->setObjectName(u"bco"_s);
    bco->setPlaceholderText(u"Selecione o Portador..."_s);
    dias = new QSpinBox(this);
    dias->setObjectName(u"dias"_s);
    dias->setRange(0, 999);
    dias->setValue(10);
    proces = new QDateEdit(this);
    proces->setObjectName(u"proces"_s);
    proces->setDisplayFormat(u"dd/MM/yyyy"_s);
    DtEmissao = new QDateEdit(this);
    DtEmissao->setObjectName(u"DtEmissao"_s);
    DtEmissao->setDisplayFormat(u"dd/MM/yyyy"_s);
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setText(u"Duplicata em Branco"_s);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    SpeedButton1->setText(u"-"_s);
    SpeedButton1->setToolTip(u"Excluir Título da Lista de Impressão"_s);
    btnBoleto = new QPushButton(u"F5|Boleto"_s, this);
    btnBoleto->setObjectName(u"btnBoleto"_s);
    BitBtn3 = new QPushButton(u"Boleto"_s, this);
    BitBtn3->setObjectName(u"BitBtn3"_s);
    BitBtn3->setToolTip(u"Imprime o boleto do título atual no layout próprio do banco"_s);
    BitBtn1 = new QPushButton(u"Duplicata"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn2 = new QPushButton(u"Fechar"_s, this);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    // Push buttons in a dialog are auto-default, which would let Enter click the focused one.
    // Enter is kept for printing from the grid, in keyPressEvent.
    for (QPushButton *b : {btnBoleto, BitBtn3, BitBtn1, BitBtn2})
        b->setAutoDefault(false);
    lbtotal = new QLabel(this);
    lbtotal->setObjectName(u"lbtotal"_s);

    DBGrid1 = new QTableWidget(0, Colunas, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Título"_s, u"Seq"_s, u"Pedido"_s, u"Nota"_s, u"Valor"_s, u"DT.Venc."_s,
                                        u"Juros"_s, u"Multa"_s, u"Nossos Nº"_s, u"Env"_s});
    DBGrid1->setToolTip(u"Para marcar os títulos para impressão click na seta indicadora usando o Shift"_s);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    DBGrid1->verticalHeader()->setVisible(false);

    auto *f = new QFormLayout;
    auto *portador = new QHBoxLayout;
    portador->addWidget(bco, 1);
    f->addRow(u"Portador"_s, portador);
    f->addRow(u"Dias para Protesto......."_s, dias);
    f->addRow(u"Processamento............"_s, proces);
    f->addRow(u"Data de Emissão.........."_s, DtEmissao);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(SpeedButton1);
    botoes->addWidget(lbtotal, 1);
    botoes->addWidget(btnBoleto);
    botoes->addWidget(BitBtn3);
    botoes->addWidget(CheckBox1);
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addWidget(DBGrid1, 1);
    l->addLayout(botoes);
    resize(900, 520);

    connect(btnBoleto, &QPushButton::clicked, this, &TF_Boletos::btnBoletoClick);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TF_Boletos::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QToolButton::clicked, this, &TF_Boletos::SpeedButton1Click);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { linhaAtualMudou(); });
    // cellChanged fires for cells set by the program as well as by the user, so celulaEditada
    // tells them apart by m_preenchendo.
    connect(DBGrid1, &QTableWidget::cellChanged, this, &TF_Boletos::celulaEditada);
    // Where the spin box alone would drop any other key without a word.
    ui::TeclasDaTela::de(this).somenteDigitos(dias, u"\rInforme somente números!"_s);
}

// Loads at once, before the window is shown. carregar sets m_carregado again, so the showEvent
// that follows does not read the same list a second time.
void TF_Boletos::Abrir(const shell::BoletosDaNota &boletos)
{
    m_abertura = boletos;
    if (!boletos.lbtotal.isEmpty())
        lbtotal->setText(boletos.lbtotal);
    m_carregado = false;
    carregar();
}

void TF_Boletos::EmitirBoletos(const shell::BoletosDaNota &boletos)
{
    Abrir(boletos);
    exec();
}

void TF_Boletos::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    // Reached with nothing loaded only when the dialog is shown without Abrir; m_abertura then
    // still has the values it was built with.
    if (!m_carregado)
        carregar();
}

// F5 calls the handler directly and not through the button, which is why btnBoletoClick checks for
// itself that the button is enabled.
void TF_Boletos::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F5) {
        btnBoletoClick();
        return;
    }
    if (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier)) {
        MensagemOK(u"Clique em Fechar para sair do módulo"_s);
        return;
    }
    // Enter stops here wherever the focus is, so QDialog never sees it. It starts the printing of
    // the whole list only when the grid itself has the focus.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (DBGrid1->hasFocus())
            ImprimirTodosNoLayout();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Reads carriers, titles and protest days anew and rebuilds the grid. Both dates go back to today,
// the current row goes back to the first, and edits not yet saved are lost. m_valoresAntesDaEdicao
// is left alone, so a value changed before the reload can still be given back afterwards.
void TF_Boletos::carregar()
{
    m_carregado = true;
    // A blank duplicata is a right of the user's, given by its menu item.
    CheckBox1->setEnabled(m_contexto.ItemHabilitado(u"ImprimirDuplicataemBranco1"_s));
    const QDate hoje = m_contexto.Relogio().today();
    proces->setDate(hoje);
    DtEmissao->setDate(hoje);
    Session &s = m_contexto.DM().Conexao();
    try {
        m_bancos = BancosParaBoletos(s);
        {
            const QSignalBlocker b(bco);
            bco->clear();
            bco->addItems(m_bancos);
            bco->setCurrentIndex(m_bancos.isEmpty() ? -1 : 0);
            // A carrier asked for by the caller but absent from the list gives index -1, which
            // shows the placeholder instead of silently keeping the first carrier. The row's own
            // carrier may still replace it in linhaAtualMudou.
            if (!m_abertura.portador.trimmed().isEmpty())
                bco->setCurrentIndex(int(m_bancos.indexOf(m_abertura.portador.trimmed())));
        }
        AberturaDosBoletos a;
        a.tipo = m_abertura.tipo.trimmed();
        a.codtit = inteiro(m_abertura.codtit);
        a.empven = inteiro(m_abertura.empven);
        a.empcli = inteiro(m_abertura.empcli);
        a.cdcli = inteiro(m_abertura.cdcli);
        a.codemp = inteiro(m_abertura.codemp);
        a.autocod = m_abertura.autocod;
        a.seqtit = m_abertura.seqtit;
        a.ventit = m_abertura.ventit;
        a.agrupada = m_abertura.agrupada;
        a.codnf = m_abertura.codnf;
        m_linhas = TitulosParaBoletos(s, a, m_contexto.EmpresaAtual().CDEMP(), hoje);
        // The protest days come from the company of the first title. With an empty list they come
        // from the company asked for, or from the current one when that code is 0.
        const int empresa = m_linhas.isEmpty() ? (a.codemp ? a.codemp : m_contexto.EmpresaAtual().CDEMP())
                                               : m_linhas.first().codemp;
        dias->setValue(s.scalar(u"SELECT DIASPROTESTO FROM T_EMP WHERE CDEMP = ?"_s, {empresa}).toInt());
    } catch (const Error &e) {
        // Drops the rows of an earlier load, so that a failed reading does not leave old titles on
        // the screen ready to be issued.
        m_linhas.clear();
        MensagemDoErro(e);
    }
    mostrarLinhas();
    if (m_linhas.isEmpty()) {
        MensagemOK(u"\rNão existem títulos para impressão de boletos para este cliente!"_s);
        return;
    }
    // Called by hand because currentCellChanged stays silent when the current cell is the same as
    // before, as in a reload with the cursor already on the first row.
    linhaAtualMudou();
    DBGrid1->setFocus();
}

// Rebuilds all cells from m_linhas, which also undoes text typed in the grid that was not
// accepted. The cursor ends on the first row, so callers that want another one set it afterwards.
void TF_Boletos::mostrarLinhas()
{
    // setItem emits cellChanged; without this flag celulaEditada would treat each cell filled here
    // as something the user typed and save it.
    m_preenchendo = true;
    const bool representantes = m_contexto.Sessao().RepreSN;
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < m_linhas.size(); ++r) {
        const LinhaDoBoleto &l = m_linhas[r];
        DBGrid1->setItem(r, cTitulo, celula(QString::number(l.nrtit), false));
        DBGrid1->setItem(r, cSeq, celula(QString::number(l.seqtit), false));
        DBGrid1->setItem(r, cPedido, celula(QString::number(l.nrven), false));
        // The note number and the value open for typing only in a RepreSN session, and the value
        // never for a grouped row. The cell for nossonum is open to everyone until emtbor is "S".
        DBGrid1->setItem(r, cNota, celula(l.numnf, representantes));
        DBGrid1->setItem(r, cValor, celula(DinheiroExibido(l.valtit), representantes && !l.ehGrupo()));
        DBGrid1->setItem(r, cVenc, celula(DiaLongo(l.ventit), false));
        DBGrid1->setItem(r, cJuros, celula(NumeroExibido(l.jurdia, 3), false));
        DBGrid1->setItem(r, cMulta, celula(NumeroExibido(l.mulven, 2), false));
        DBGrid1->setItem(r, cNosso, celula(l.nossonum, l.emtbor != u"S"_s));
        DBGrid1->setItem(r, cEnv, celula(l.emtbor, false));
    }
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentCell(0, cNosso);
    m_preenchendo = false;
}

// Keeps the chosen carrier in step with the current row. Printing depends on it: BitBtn3Click
// takes the bank from the combo box and not from the title. When the row's carrier is not in the
// list, the present choice stays.
void TF_Boletos::linhaAtualMudou()
{
    const int r = DBGrid1->currentRow();
    // The current row is -1 in an empty grid, and it can be out of step with m_linhas while the
    // grid is being resized.
    if (r < 0 || r >= m_linhas.size())
        return;
    const int i = EntradaDoPortador(m_bancos, m_linhas[r].codpor);
    if (i >= 0) {
        const QSignalBlocker b(bco);
        bco->setCurrentIndex(i);
    }
}

// Saves one typed cell. The change is made on a copy and reaches m_linhas only after GravarEdicao
// returns, so when saving throws, the mostrarLinhas below puts the former text back.
void TF_Boletos::celulaEditada(int r, int coluna)
{
    if (m_preenchendo || r < 0 || r >= m_linhas.size())
        return;
    const LinhaDoBoleto antes = m_linhas[r];
    LinhaDoBoleto depois = antes;
    const QString texto = DBGrid1->item(r, coluna)->text();
    if (coluna == cNosso)
        depois.nossonum = texto.trimmed();
    else if (coluna == cNota)
        depois.numnf = texto.trimmed();
    else if (coluna == cValor) {
        const std::optional<Currency> v = Currency::parse(texto);
        if (!v) {
            MensagemOK(u"Valor inválido: %1"_s.arg(texto));
            mostrarLinhas();
            return;
        }
        depois.valtit = *v;
    } else
        return;
    try {
        Session &s = m_contexto.DM().Conexao();
        // True only for the first change of a title's value. With 100.00 in the list, typing 80.00
        // and then 70.00 remembers 100.00 and not 80.00, so the duplicata can later give back the
        // value from before both edits.
        const bool valorNovo = coluna == cValor && depois.valtit != antes.valtit && m_contexto.Sessao().RepreSN
                               && !antes.ehGrupo() && !m_valoresAntesDaEdicao.contains(antes.autocod);
        // Must be read before GravarEdicao replaces the value in the database. It is put in the
        // map only after the saving worked, so a failed edit leaves nothing to give back.
        const Currency guardado = valorNovo ? fixo::ValorGuardadoDoTitulo(s, antes.autocod) : Currency();
        GravarEdicao(s, antes, depois, antes.codemp, m_contexto.Sessao().RepreSN, m_contexto.Relogio().now());
        if (valorNovo)
            m_valoresAntesDaEdicao.insert(antes.autocod, {guardado, antes.valtit});
        m_linhas[r] = depois;
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrarLinhas();
    // mostrarLinhas moved the cursor to the first row; this brings it back to the cell just
    // edited.
    DBGrid1->setCurrentCell(r, coluna);
}

void TF_Boletos::SpeedButton1Click()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_linhas.size())
        return;
    // Takes the title off this list only and writes nothing to the database, so a later carregar
    // may bring it back.
    m_linhas.removeAt(r);
    mostrarLinhas();
}

// Registers the whole list, opens the payment links, offers the e-mail for the new titles and
// then, with a question first, for those registered earlier. An Error ends it before any link is
// opened, and the list is reloaded to show what the database holds by then.
void TF_Boletos::registrarNoGateway(const QString &codigo)
{
    ResultadoDoGateway r;
    try {
        QProgressDialog progresso(u"Registrando os boletos..."_s, QString(), 0, int(m_linhas.size()), this);
        progresso.setWindowModality(Qt::WindowModal);
        progresso.setMinimumDuration(500);
        r = RegistrarNoGateway(m_contexto.DM().Conexao(), codigo, m_contexto.EmpresaAtual(), m_linhas,
                               m_contexto.Relogio().now(), {}, [&](int feitos, int) { progresso.setValue(feitos); });
    } catch (const Error &e) {
        MensagemDoErro(e);
        carregar();
        return;
    }
    QStringList links;
    for (const TituloRegistrado &t : r.registrados)
        links << t.link;
    links << r.linksRegistrados;
    // Links come from outside the program, so only those LinkSeguro accepts are opened; the others
    // are shown to the user as text.
    for (const QString &link : links) {
        if (LinkSeguro(link))
            DialogService::current().openExternally(link);
        else
            MensagemOK(u"O link de pagamento devolvido não é um endereço https e não foi aberto: %1"_s.arg(link));
    }
    QList<int> titulos;
    for (const TituloRegistrado &t : r.registrados)
        titulos << t.autocod;
    if (!titulos.isEmpty())
        EnviarEmailCliente(nullptr, titulos);
    oferecerLinksRegistrados(r.jaRegistrados);
    carregar();
}

std::optional<QString> TF_Boletos::pergunta(const QString &titulo, const QString &rotulo, const QString &inicial)
{
    // When perguntar is set, it answers in place of the input window. In both cases an empty
    // optional means the user gave up, which differs from an empty answer.
    if (perguntar)
        return perguntar(titulo, rotulo, inicial);
    bool ok = false;
    const QString t = QInputDialog::getText(this, titulo, rotulo, QLineEdit::Normal, inicial, &ok);
    return ok ? std::optional<QString>(t) : std::nullopt;
}

// Sends one message about all the titles: with a null boleto the payment links, otherwise the
// boleto itself. The customer is read from the last title, so the titles should share one
// customer. A customer with no address on file, a refused question or an address without @ ends it
// quietly.
void TF_Boletos::EnviarEmailCliente(Boleto *boleto, const QList<int> &titulos, const QString &confirmacao)
{
    if (titulos.isEmpty())
        return;
    Session &s = m_contexto.DM().Conexao();
    QString email, nome, descricao;
    QList<TituloDoEmail> doEmail;
    try {
        QSqlQuery q = s.exec(u"SELECT C.EMAILCLI, C.DECLI, P.DECTA FROM T_REC R JOIN T_CLI C ON C.CDCLI = R.CODCLI AND "
                             "C.CDEMP = R.EMPCLI LEFT JOIN T_PLACON P ON P.CODRED = R.CODRED WHERE R.AUTOCOD = ?"_s,
                             {titulos.last()});
        if (q.next()) {
            email = q.value(0).toString().trimmed();
            nome = q.value(1).toString().trimmed();
            descricao = q.value(2).toString();
        }
        // Frees the first result before the loop runs its own queries on the same session.
        q.finish();
        for (int a : titulos) {
            QSqlQuery t = s.exec(u"SELECT barcode, linkboleto, NUMNF FROM T_REC WHERE AUTOCOD = ?"_s, {a});
            if (t.next())
                doEmail << TituloDoEmail{t.value(0).toString(), t.value(1).toString(), t.value(2).toString()};
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (email.isEmpty())
        return;
    if (!confirmacao.isEmpty() && MensagemSimNao(confirmacao) != 1)
        return;
    const std::optional<QString> destino = pergunta(u"Enviar Email"_s, u"Email de destino"_s, email);
    if (!destino || destino->trimmed().isEmpty() || !destino->contains(u'@'))
        return;
    const TEmail conta = TContaDeEmailPadrao::Carregar();
    const QString ca = TContaDeEmailPadrao::ArquivoDaCA();
    const TT_EMP &empresa = m_contexto.EmpresaAtual();
    std::function<void()> envio;
    if (!boleto) {
        DadosDoEmailDeBoletos d;
        d.logo = LogoDoEmailDeBoletos().text();
        d.fantasia = empresa.FANTEMP();
        d.cliente = nome;
        d.descricao = descricao;
        d.telefone = empresa.DDDEMP() + empresa.FONEMP();
        d.email = empresa.EMAILEMP();
        d.contato = empresa.CONTEMP();
        d.titulos = doEmail;
        const QString para = destino->trimmed();
        const QString remetente = empresa.DEEMP().trimmed();
        // Captures by value what the worker thread needs, so it touches neither the session nor
        // the widgets.
        envio = [conta, ca, para, nome, remetente, d] { EnviarEmailDosLinks(conta, ca, para, nome, remetente, d); };
    } else {
        if (MensagemSimNaoComTitulo(u"Deseja enviar boleto(s) para o e-mail do cliente?"_s, u"confirmação"_s) != 1)
            return;
        const std::optional<QString> segundo = pergunta(u"E-mail do Cliente"_s, u"E-mail:"_s, destino->trimmed());
        if (!segundo || segundo->trimmed().isEmpty())
            return;
        const QString para = segundo->trimmed();
        // The boleto is captured as a pointer and not copied. That holds because this method waits
        // for the sending to finish before it returns, so the caller's object is still alive.
        envio = [boleto, conta, ca, para, nome, empresa] { EnviarBoletoEmail(*boleto, conta, ca, para, nome, empresa); };
    }
    // The mail goes off the user-interface thread; the screen waits painted.
    QProgressDialog espera(u"Enviando o e-mail..."_s, QString(), 0, 0, this);
    espera.setWindowModality(Qt::WindowModal);
    espera.setMinimumDuration(300);
    QString erro;
    QFutureWatcher<void> vigia;
    QEventLoop laco;
    // Connected before setFuture so that the end of a very quick job is not missed. The local loop
    // keeps the window painted while the worker runs.
    connect(&vigia, &QFutureWatcher<void>::finished, &laco, &QEventLoop::quit);
    vigia.setFuture(QtConcurrent::run([&envio, &erro] {
        // A worker thread must not open windows, so errors are turned into text here and shown
        // after the wait. erro is read only once the job has finished.
        try {
            envio();
        } catch (const Error &e) {
            erro = e.message();
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
    }));
    if (!vigia.isFinished())
        laco.exec();
    espera.reset();
    if (!erro.isEmpty()) {
        MostraMensagem(erro);
        return;
    }
    MensagemOK(u"Processo concluído e Email enviado com sucesso!"_s);
}

QString TF_Boletos::codigoDoBanco() const
{
    // Takes the dash out of the code: one read as 123-4 becomes 1234. With no carrier selected the
    // text is empty, and btnBoletoClick then asks for one.
    return CodigoDaEntrada(bco->currentText()).remove(u'-').trimmed();
}

// Issues the whole list for the chosen carrier. An account whose digital is "S" goes to the
// gateway; the others are numbered by PrepararBoletos, laid out in one PDF, opened and offered by
// e-mail. Titles that already had a link are handled last, whether or not a PDF was made.
void TF_Boletos::btnBoletoClick()
{
    if (m_linhas.isEmpty() || !btnBoleto->isEnabled())
        return;
    const QString codigo = codigoDoBanco();
    if (codigo.isEmpty()) {
        MensagemOK(u"Selecione o portador dos boletos."_s);
        bco->setFocus();
        return;
    }
    btnBoleto->setEnabled(false);
    // Enables the button again on each way out, early returns and exceptions included. Until then,
    // a second F5 during the waiting loops is turned away by the check at the top.
    struct Reabilitar
    {
        QPushButton *b;
        ~Reabilitar() { b->setEnabled(true); }
    } reabilitar{btnBoleto};
    Session &s = m_contexto.DM().Conexao();
    Boleto boleto(m_contexto.Relogio());
    const QDateTime agora = m_contexto.Relogio().now();
    ResultadoDaEmissao r;
    try {
        const TT_BCO conta = ContaPorCodigo(s, codigo);
        if (conta.digital().trimmed() == u"S"_s) {
            registrarNoGateway(codigo);
            return;
        }
        QProgressDialog progresso(u"Numerando os boletos..."_s, QString(), 0, int(m_linhas.size()), this);
        progresso.setWindowModality(Qt::WindowModal);
        progresso.setMinimumDuration(500);
        r = PrepararBoletos(s, boleto, codigo, m_contexto.EmpresaAtual(), m_linhas, agora, [&](int feitos, int) {
            progresso.setValue(feitos);
        });
    } catch (const Error &e) {
        MensagemDoErro(e);
        carregar();
        return;
    }
    // The list may yield no title to lay out, for instance when all were registered before; the
    // PDF and its e-mail are then skipped and the links below are still handled.
    if (boleto.quantidadeDeTitulos() > 0) {
        // The PDF is laid out off the user-interface thread; the screen waits
        // with a progress window and stays painted.
        QProgressDialog espera(u"Gerando o PDF dos boletos..."_s, QString(), 0, 0, this);
        espera.setWindowModality(Qt::WindowModal);
        espera.setMinimumDuration(300);
        QFutureWatcher<QString> vigia;
        QString erro;
        QEventLoop laco;
        connect(&vigia, &QFutureWatcher<QString>::finished, &laco, &QEventLoop::quit);
        // Uses boleto and erro by reference, which is sound because the loop below does not end
        // before the job does. On failure the result is an empty name, so erro is checked before
        // m_pdf is opened.
        vigia.setFuture(QtConcurrent::run([&boleto, agora, &erro]() -> QString {
            try {
                return GerarPdfDosBoletos(boleto, agora);
            } catch (const Error &e) {
                erro = e.message();
            } catch (const std::exception &e) {
                erro = QString::fromUtf8(e.what());
            }
            return {};
        }));
        if (!vigia.isFinished())
            laco.exec();
        espera.reset();
        m_pdf = vigia.result();
        if (!erro.isEmpty()) {
            MensagemOK(erro);
            carregar();
            return;
        }
        if (!DialogService::current().openExternally(m_pdf))
            MensagemOK(u"Nao foi possivel abrir o PDF do boleto."_s);
        QList<int> titulos;
        for (const TituloEmitido &e : r.emitidos)
            titulos << e.autocod;
        EnviarEmailCliente(&boleto, titulos);
    }
    for (const QString &link : r.linksRegistrados) {
        if (!LinkSeguro(link)) {
            MensagemOK(u"O link de pagamento guardado no título não é um endereço https e não foi aberto: %1"_s.arg(link));
            continue;
        }
        DialogService::current().openExternally(link);
    }
    oferecerLinksRegistrados(r.jaRegistrados);
    carregar();
}

void TF_Boletos::oferecerLinksRegistrados(const QList<int> &titulos)
{
    // Titles registered at the gateway before this run were not sent again;
    // their payment links can still go to the customer.
    if (!titulos.isEmpty())
        EnviarEmailCliente(nullptr, titulos, u"Enviar o link de pagamento por email?"_s);
}

// Prints the boleto of the current row and tells whether it was produced, which
// ImprimirTodosNoLayout uses to stop at the first failure. A PDF that was made but could not be
// opened still counts as printed.
bool TF_Boletos::BitBtn3Click()
{
    if (bco->currentText().trimmed().isEmpty()) {
        MensagemOK(u"Informar o banco!"_s);
        bco->setFocus();
        return false;
    }
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || linha >= m_linhas.size()) {
        MensagemOK(u"Nenhum título na lista para imprimir."_s);
        return false;
    }
    // Kept because carregar below replaces m_linhas, after which the row number may point to
    // another title.
    const int autocod = m_linhas[linha].autocod;
    const fixo::BancoFixo *banco = fixo::BancoFixoDaEntrada(bco->currentText());
    if (banco && banco->layout == fixo::Layout::PeloComponente) {
        // Santander's boleto is the engine's: this title alone, to a PDF of
        // its own named after it, opened.
        try {
            QDir().mkpath(PastaDePdf());
            Boleto componente(m_contexto.Relogio());
            m_pdf = fixo::ImprimirSantanderDoTitulo(m_contexto.DM().Conexao(), componente, CodigoDaEntrada(bco->currentText()),
                                                    autocod, m_contexto.ConfigAtual().DIASPROT(), PastaDePdf(),
                                                    m_contexto.Relogio().now())
                        .arquivo;
        } catch (const Error &e) {
            MensagemDoErro(e);
            return false;
        }
        if (!DialogService::current().openExternally(m_pdf))
            MensagemOK(u"Nao foi possivel abrir o PDF do boleto."_s);
    } else {
        fixo::BoletoFixoPronto pronto;
        try {
            fixo::PedidoDoBoletoFixo pedido{bco->currentText(), autocod, dias->text(),
                                            m_contexto.ConfigAtual().MSGBOLETO().trimmed(), m_contexto.NomeDoSistema(),
                                            fixo::Caminho::Emissao, m_contexto.Relogio().today()};
            pronto = fixo::PrepararBoletoFixo(m_contexto.DM().Conexao(), pedido);
        } catch (const Error &e) {
            MensagemDoErro(e);
            return false;
        }
        const report::Document documento = fixo::DocumentoDosBoletos({pronto});
        // Shows the preview as many times as the bank's previas asks, and at least once: 0 gives
        // one preview and 2 gives two.
        for (int i = 0; i < std::max(1, pronto.banco->previas); ++i)
            m_contexto.Dialogos().Visualizar(documento, u"Boleto"_s);
    }
    carregar();
    // Puts the cursor back on the printed title, since carregar left it on the first row. If the
    // title is no longer listed, the cursor stays there.
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].autocod == autocod)
            DBGrid1->setCurrentCell(i, 0);
    return true;
}

// Prints the titles one after the other through BitBtn3Click, as if the user had clicked on each
// row. It closes the dialog only after going through the whole list; a failure leaves it open and
// names the titles already printed.
void TF_Boletos::ImprimirTodosNoLayout()
{
    QStringList impressos;
    // The codes are copied before the loop because each printing reloads m_linhas. The row is
    // looked up again for each code, and a title that has left the list is passed over.
    const QList<int> titulos = [this] {
        QList<int> a;
        for (const LinhaDoBoleto &l : m_linhas)
            a << l.autocod;
        return a;
    }();
    for (int autocod : titulos) {
        int linha = -1;
        for (int i = 0; i < m_linhas.size(); ++i)
            if (m_linhas[i].autocod == autocod)
                linha = i;
        if (linha < 0)
            continue;
        // Besides choosing the row, this makes linhaAtualMudou select the title's carrier, which
        // BitBtn3Click then prints with.
        DBGrid1->setCurrentCell(linha, 0);
        // Built before printing, while the row number is still valid: title 1234 with sequence 2
        // is reported as 1234-2.
        const QString nome = u"%1-%2"_s.arg(m_linhas[linha].nrtit).arg(m_linhas[linha].seqtit);
        if (!BitBtn3Click()) {
            if (!impressos.isEmpty())
                MensagemOK(u"Impressos antes da falha: %1."_s.arg(impressos.join(u", "_s)));
            return;
        }
        impressos << nome;
    }
    accept();
}

// Prints titles marked elsewhere and uses neither the grid nor m_linhas, so it needs no Abrir
// before it. The protest days come from the current company and not from the spin box.
void TF_Boletos::ImprimirBoletosMarcados(const shell::BoletosMarcados &marcados)
{
    fixo::BoletosDasMarcas r;
    try {
        fixo::PedidoDosMarcados pedido;
        pedido.autocods = marcados.autocods;
        pedido.diasDeProtesto = QString::number(m_contexto.EmpresaAtual().DIASPROTESTO());
        pedido.mensagem = m_contexto.ConfigAtual().MSGBOLETO().trimmed();
        pedido.nomeDoSistema = m_contexto.NomeDoSistema();
        pedido.diasDoProtestoDaConfig = m_contexto.ConfigAtual().DIASPROT();
        pedido.agora = m_contexto.Relogio().now();
        Boleto componente(m_contexto.Relogio());
        r = fixo::ImprimirBoletosDasMarcas(m_contexto.DM().Conexao(), componente, pedido);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // One preview per title, in the order of the marks.
    for (const fixo::BoletoDaMarca &m : r.impressos) {
        m_pdf = m.arquivo;
        m_contexto.Dialogos().Visualizar(m.documento, u"Boleto"_s);
    }
    // An error reported in the result comes after the previews, so the boletos made before it are
    // still shown; a thrown Error shows none.
    if (!r.erro.isEmpty())
        MensagemOK(r.erro);
}

// Previews the duplicata of the current title and then undoes a value typed for it in the grid. If
// reading or preview throws, the typed value stays and can still be given back next time.
void TF_Boletos::BitBtn1Click()
{
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || linha >= m_linhas.size()) {
        MensagemOK(u"Nenhum título na lista para imprimir."_s);
        return;
    }
    const int autocod = m_linhas[linha].autocod;
    try {
        Session &s = m_contexto.DM().Conexao();
        // Read before the value is given back, so the duplicata is built from what the database
        // holds at this point, the user's edit included.
        const fixo::DadosDaDuplicata d = fixo::LerDuplicata(s, autocod, m_contexto.EmpresaAtual().CDEMP());
        m_contexto.Dialogos().Visualizar(fixo::DocumentoDaDuplicata(d, CheckBox1->isChecked()), u"Relatório..."_s);
        const auto antes = m_valoresAntesDaEdicao.constFind(autocod);
        if (m_contexto.Sessao().RepreSN && antes != m_valoresAntesDaEdicao.cend()) {
            // Two values are restored: guardado goes to the database and naLista to the row on the
            // screen. The entry is erased only after the database accepted the change, and a later
            // edit then starts a new one.
            fixo::DevolverValorDoTitulo(s, autocod, m_linhas[linha].codemp, antes->guardado, m_contexto.Relogio().now());
            m_linhas[linha].valtit = antes->naLista;
            m_valoresAntesDaEdicao.erase(antes);
            mostrarLinhas();
            DBGrid1->setCurrentCell(linha, cValor);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::boleto::forms
