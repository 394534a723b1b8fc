#include "registers/forms/TF_LigaCli.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "core/util/Texts.h"
#include "registers/forms/Controles.h"
#include "registers/forms/DataComCalendario.h"
#include "registers/forms/TF_CadMotCham.h"
#include "registers/forms/TF_ProcAtendCli.h"
#include "core/ui/FormHelpers.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

QComboBox *Caixa(QWidget *dono, const char *nome, bool editavel)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    return c;
}

QPushButton *Botao(QWidget *dono, const char *nome, const QString &texto, const QString &dica = {})
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    b->setToolTip(dica);
    return b;
}

} // namespace

TF_LigaCli::TF_LigaCli(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_LigaCli"_s);
    setWindowTitle(u"Contatos do Cliente"_s);
    m_teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);

    auto *cliente = new QGridLayout;
    edCodigo = CaixaDoCadastro(this, "edCodigo", 0);
    edNome = CaixaDoCadastro(this, "edNome", 0);
    edCnpj = CaixaDoCadastro(this, "edCnpj", 0);
    edIe = CaixaDoCadastro(this, "edIe", 0);
    for (QLineEdit *e : {edCodigo, edNome, edCnpj, edIe})
        e->setReadOnly(true);
    edEndereco = CaixaDoCadastro(this, "edEndereco", 40);
    edBairro = CaixaDoCadastro(this, "edBairro", 30);
    edCidade = CaixaDoCadastro(this, "edCidade", 30);
    edUf = CaixaDoCadastro(this, "edUf", 2);
    edCep = CaixaDoCadastro(this, "edCep", 10);
    edDdd = CaixaDoCadastro(this, "edDdd", 5);
    edFone1 = CaixaDoCadastro(this, "edFone1", 20);
    edFone2 = CaixaDoCadastro(this, "edFone2", 20);
    edFone3 = CaixaDoCadastro(this, "edFone3", 20);
    const QList<QPair<QString, QLineEdit *>> campos{
        {u"Código"_s, edCodigo},     {u"Nome"_s, edNome},      {u"CNPJ / CPF"_s, edCnpj},   {u"I.E / R.G"_s, edIe},
        {u"Endereço"_s, edEndereco}, {u"Bairro"_s, edBairro},  {u"Cidade"_s, edCidade},     {u"UF"_s, edUf},
        {u"CEP"_s, edCep},           {u"DDD"_s, edDdd},        {u"Fone 1"_s, edFone1},      {u"Fone 2 (FAX)"_s, edFone2},
        {u"Fone 3"_s, edFone3}};
    for (int i = 0; i < campos.size(); ++i) {
        cliente->addWidget(new QLabel(campos.at(i).first, this), (i / 4) * 2, i % 4);
        cliente->addWidget(campos.at(i).second, (i / 4) * 2 + 1, i % 4);
    }
    for (const auto &campo : campos)
        m_tamanhos.insert(campo.second, campo.second->maxLength());
    raiz->addLayout(cliente);

    grade = GradeDoCadastro(this, "grade", {u"Data"_s, u"Usuário"_s, u"Assunto"_s, u"Contato"_s, u"Retornar"_s, u"TP"_s});
    // Tab passes through the log as through any box: moving from cell to
    // cell it would choose a line, and choosing a line ends the contact
    // being typed.
    grade->setTabKeyNavigation(false);
    raiz->addWidget(grade, 1);

    auto *contato = new QGridLayout;
    // Opening the list reads the reasons again, as they are stored.
    auto *motivos = new ui::ListaAoAbrir(this);
    motivos->setObjectName(u"cbMotivo"_s);
    motivos->antes = [this] {
        try {
            carregarMotivos(false);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    };
    cbMotivo = motivos;
    SpeedButton11 = Botao(this, "SpeedButton11", u"..."_s, u"Cadastro dos motivos de chamadas"_s);
    edAssunto = CaixaDoCadastro(this, "edAssunto", LigacoesDoCliente::TamanhoDoAssunto);
    cbOperador = Caixa(this, "cbOperador", true);
    EmMaiusculas(cbOperador->lineEdit());
    ckRetorno = new QCheckBox(u"Novo Contato"_s, this);
    ckRetorno->setObjectName(u"ckRetorno"_s);
    dtRetorno = new DataComCalendario(this);
    dtRetorno->setObjectName(u"dtRetorno"_s);
    dtRetorno->setDisplayFormat(u"dd/MM/yyyy"_s);
    cbHorario = Caixa(this, "cbHorario", true);
    ckResolvido = new QCheckBox(u"Já Resolvido"_s, this);
    ckResolvido->setObjectName(u"ckResolvido"_s);
    auto *tipo = new QGroupBox(u"Tipo Retorno"_s, this);
    auto *tipoLayout = new QHBoxLayout(tipo);
    rbPeloCliente = new QRadioButton(u"pelo cliente"_s, tipo);
    rbPeloCliente->setObjectName(u"rbPeloCliente"_s);
    rbPorNos = new QRadioButton(u"por nós"_s, tipo);
    rbPorNos->setObjectName(u"rbPorNos"_s);
    tipoLayout->addWidget(rbPeloCliente);
    tipoLayout->addWidget(rbPorNos);
    edContato = CaixaDoCadastro(this, "edContato", 30);
    EmMaiusculas(edContato);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->hide();
    contato->addWidget(new QLabel(u"Motivo da Chamada:"_s, this), 0, 0);
    contato->addWidget(cbMotivo, 0, 1, 1, 3);
    contato->addWidget(SpeedButton11, 0, 4);
    contato->addWidget(new QLabel(u"Assunto:"_s, this), 1, 0);
    contato->addWidget(edAssunto, 1, 1, 1, 4);
    contato->addWidget(new QLabel(u"Operador:"_s, this), 2, 0);
    contato->addWidget(cbOperador, 2, 1);
    contato->addWidget(ckRetorno, 2, 2);
    contato->addWidget(dtRetorno, 2, 3);
    contato->addWidget(new QLabel(u"Horário:"_s, this), 3, 0);
    contato->addWidget(cbHorario, 3, 1);
    contato->addWidget(ckResolvido, 3, 2);
    contato->addWidget(tipo, 3, 3, 1, 2);
    contato->addWidget(new QLabel(u"Contactado + Fone + Ramal...."_s, this), 4, 0);
    contato->addWidget(edContato, 4, 1, 1, 4);
    raiz->addLayout(contato);

    auto *barra = new QHBoxLayout;
    SpeedButton1 = Botao(this, "SpeedButton1", u"$ Vendas"_s, u"Inserir Total de Vendas"_s);
    SpeedButton2 = Botao(this, "SpeedButton2", u"$ A Vencer"_s, u"Inserir Total a Vencer"_s);
    SpeedButton3 = Botao(this, "SpeedButton3", u"$ Vencido"_s, u"Inserir Total Vencido"_s);
    SpeedButton4 = Botao(this, "SpeedButton4", u"$ Cheques"_s, u"Inserir Total de Cheques em Aberto"_s);
    SpeedButton5 = Botao(this, "SpeedButton5", u"Procedimentos"_s, u"Procedimentos do atendimento"_s);
    for (QPushButton *b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5})
        barra->addWidget(b);
    barra->addStretch();
    BitBtn1 = BotaoDaBarra(this, barra, "BitBtn1", u"Novo"_s);
    BitBtn2 = BotaoDaBarra(this, barra, "BitBtn2", u"Salvar"_s);
    BitBtn3 = BotaoDaBarra(this, barra, "BitBtn3", u"Fechar"_s);
    raiz->addLayout(barra);

    // The tick "Novo Contato" is part of the return day's box: Enter on it
    // goes on as on the day.
    for (QWidget *w : {static_cast<QWidget *>(cbOperador), static_cast<QWidget *>(ckRetorno),
                       static_cast<QWidget *>(dtRetorno), static_cast<QWidget *>(cbHorario),
                       static_cast<QWidget *>(ckResolvido), static_cast<QWidget *>(edContato)})
        m_teclas->Avancar(w);
    for (QObject *o : {static_cast<QObject *>(cbOperador), static_cast<QObject *>(dtRetorno),
                       static_cast<QObject *>(cbHorario), static_cast<QObject *>(ckResolvido),
                       static_cast<QObject *>(cbMotivo), static_cast<QObject *>(cbOperador->lineEdit()),
                       static_cast<QObject *>(cbHorario->lineEdit())})
        o->installEventFilter(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TF_LigaCli::FormShow);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_LigaCli::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButtonFiguraClick(FiguraDoCliente::TotalDeVendas); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButtonFiguraClick(FiguraDoCliente::TotalAVencer); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButtonFiguraClick(FiguraDoCliente::TotalVencido); });
    connect(SpeedButton4, &QPushButton::clicked, this,
            [this] { SpeedButtonFiguraClick(FiguraDoCliente::ChequesEmAberto); });
    connect(SpeedButton5, &QPushButton::clicked, this, &TF_LigaCli::SpeedButton5Click);
    connect(SpeedButton11, &QPushButton::clicked, this, &TF_LigaCli::SpeedButton11Click);
    connect(edAssunto, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString m = MaiusculasAZ(t);
        if (m != t) {
            const int cursor = edAssunto->cursorPosition();
            edAssunto->setText(m);
            edAssunto->setCursorPosition(cursor);
        }
    });
    connect(grade, &QTableWidget::currentCellChanged, this, [this](int linha) { linhaEscolhida(linha); });
    // A day taken in the return day's calendar, or typed in the box, is
    // the return day: the tick goes with it, as the date box's own tick does
    // in the shop's other screens. Unticked, the day chosen would be shown
    // and its free times offered, and the contact stored with none.
    const auto diaEscolhido = [this] { ckRetorno->setChecked(true); };
    connect(dtRetorno, &QDateEdit::dateChanged, this, diaEscolhido);
    connect(dtRetorno->calendarWidget(), &QCalendarWidget::activated, this, diaEscolhido);
    connect(dtRetorno->calendarWidget(), &QCalendarWidget::clicked, this, diaEscolhido);
    resize(820, 620);
}

TF_LigaCli::~TF_LigaCli()
{
    DesligarDoFormulario(this);
}

LigacoesDoCliente TF_LigaCli::ligacoes()
{
    return LigacoesDoCliente(m_contexto.DM().Conexao(), cdcli.trimmed().toInt(), empcli.trimmed().toInt());
}

void TF_LigaCli::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    FormShow();
}

void TF_LigaCli::carregarMotivos(bool maiusculas)
{
    cbMotivo->clear();
    for (const MotivoDaChamada &m : LigacoesDoCliente::Motivos(m_contexto.DM().Conexao()))
        cbMotivo->addItem(maiusculas ? m.texto().toUpper() : m.texto());
    if (cbMotivo->count() > 0)
        cbMotivo->setCurrentIndex(0);
}

void TF_LigaCli::carregarGrade()
{
    m_carregando = true;
    m_linhas = ligacoes().Linhas();
    grade->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i) {
        const LigacaoDoCliente &l = m_linhas.at(i);
        const QStringList celulas{l.data.toString(u"dd/MM/yyyy HH:mm"_s), l.usuario, l.sistema, l.contato,
                                  l.retorno.isValid() ? l.retorno.toString(u"dd/MM/yyyy"_s) : QString(), l.tiporet};
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas.at(c));
            if (l.st == u"R"_s)
                item->setForeground(Qt::blue);
            grade->setItem(i, c, item);
        }
    }
    grade->setCurrentCell(-1, -1);
    m_carregando = false;
}

void TF_LigaCli::FormShow()
{
    try {
        Session &s = m_contexto.DM().Conexao();
        if (Tag == 0)
            carregarMotivos(true);
        const std::optional<ClienteDoContato> c = ligacoes().Cliente();
        const ClienteDoContato vazio;
        const ClienteDoContato &cli = c ? *c : vazio;
        edCodigo->setText(c ? QString::number(cli.cdcli) : QString());
        const QList<QPair<QLineEdit *, QString>> valores{
            {edNome, cli.decli},  {edCnpj, cli.cnpj},   {edIe, cli.ie},       {edEndereco, cli.endereco},
            {edBairro, cli.bairro}, {edCidade, cli.cidade}, {edUf, cli.uf},     {edCep, cli.cep},
            {edDdd, cli.ddd},     {edFone1, cli.fone1}, {edFone2, cli.fone2}, {edFone3, cli.fone3}};
        // A box shows what is stored whole, though the customer register
        // keeps a longer address than the box takes typed: cut, it would be
        // written back cut by the save.
        for (const auto &[caixa, valor] : valores) {
            caixa->setMaxLength(std::max(m_tamanhos.value(caixa), int(valor.size())));
            caixa->setText(valor);
        }
        if (Tag == 0) {
            cbOperador->clear();
            cbOperador->addItem(QString());
            cbOperador->addItems(LigacoesDoCliente::TecnicosAtivos(s));
            cbOperador->setCurrentIndex(0);
        }
        carregarGrade();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    m_novo = true;
    const QString notas = Tag == 1 ? Memo1->toPlainText() : QString();
    edAssunto->setText(notas);
    // The box keeps only what the subject column holds: the attendant is
    // told that the rest stays on the line being continued.
    if (notas.size() > edAssunto->maxLength())
        MensagemOK(u"O assunto comporta no máximo %1 caracteres: o restante das anotações fica somente no contato "
                   "anterior."_s.arg(edAssunto->maxLength()));
    edContato->clear();
    ckResolvido->setChecked(false);
    rbPeloCliente->setAutoExclusive(false);
    rbPeloCliente->setChecked(false);
    rbPorNos->setChecked(false);
    rbPeloCliente->setAutoExclusive(true);
    const QDate hoje = m_contexto.Relogio().now().date();
    dtRetorno->setMinimumDate(hoje);
    dtRetorno->setDate(hoje);
    // After the day is set: a contact starts with no return day.
    ckRetorno->setChecked(false);
    cbHorario->clear();
    cbHorario->setEditText(u"08:00"_s);
    cbMotivo->setFocus();
}

void TF_LigaCli::linhaEscolhida(int linha)
{
    if (m_carregando || linha < 0 || linha >= m_linhas.size())
        return;
    // Browsing the log while a contact is being typed leaves that contact
    // unsaved; the line chosen is shown from then on, this first one too.
    m_novo = false;
    if (Tag != 1)
        cbOperador->setEditText(m_linhas.at(linha).operador);
}

void TF_LigaCli::OperadorEnter()
{
    const QString atual = cbOperador->currentText();
    try {
        const shell::SessaoDoMenu &sessao = m_contexto.Sessao();
        const AlcanceDaAgenda alcance = AlcanceDaAgenda::DoUsuario(
            m_contexto.Direitos(), m_contexto.UsuarioAtual().CDUSU(), sessao.operador, sessao.setor);
        const QStringList nomes = LigacoesDoCliente::OperadoresPermitidos(m_contexto.DM().Conexao(), alcance);
        QSignalBlocker bloqueio(cbOperador);
        cbOperador->clear();
        cbOperador->addItem(QString());
        cbOperador->addItems(nomes);
        cbOperador->setCurrentIndex(0);
        if (!atual.trimmed().isEmpty())
            cbOperador->setEditText(atual);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_LigaCli::OperadorExit(bool porClique)
{
    // Held in a blank operator, the attendant could neither close the log
    // nor start again.
    if (porClique && largaOContato())
        return;
    if (cbOperador->currentText().trimmed().isEmpty()) {
        const QScopedValueRollback<bool> devolvendo(m_devolvendo, true);
        cbOperador->setFocus();
        return;
    }
    // The calendar opened over a click on "Salvar" or "Novo" would take
    // the click's release, and the button would do nothing.
    if (porClique)
        return;
    dtRetorno->setFocus();
    if (isVisible())
        dtRetorno->AbrirCalendario();
}

QDateTime TF_LigaCli::agendado() const
{
    const std::optional<QString> horario = LigacoesDoCliente::HorarioGravado(cbHorario->currentText());
    return QDateTime(dtRetorno->date(), horario ? QTime::fromString(*horario, u"HH:mm"_s) : QTime());
}

void TF_LigaCli::RetornoExit(bool porClique)
{
    try {
        const HorariosDoDia h = LigacoesDoCliente::Horarios(m_contexto.DM().Conexao(), cbOperador->currentText(),
                                                            dtRetorno->date(), m_contexto.Relogio().now());
        cbHorario->clear();
        cbHorario->addItems(h.livres);
        cbHorario->setEditText(h.sugestao);
        if (!porClique)
            abrirHorarios();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_LigaCli::abrirHorarios()
{
    if (!isVisible())
        return;
    // The list opens on the time the box holds, or on none when that time
    // is not free: Enter in it then keeps that time instead of taking the
    // first one of the list.
    const int atual = cbHorario->findText(cbHorario->currentText());
    const QString texto = cbHorario->currentText();
    cbHorario->showPopup();
    cbHorario->view()->setCurrentIndex(atual >= 0 ? cbHorario->model()->index(atual, 0) : QModelIndex());
    cbHorario->setEditText(texto);
}

bool TF_LigaCli::largaOContato() const
{
    return focusWidget() == BitBtn3 || focusWidget() == BitBtn1;
}

void TF_LigaCli::HorarioExit(bool porClique)
{
    // Closing the log or starting again has no time to check; the message
    // would take the click.
    if (porClique && largaOContato())
        return;
    // A time typed "14.30" or "1430" is shown as it will be stored.
    const std::optional<QString> horario = LigacoesDoCliente::HorarioGravado(cbHorario->currentText());
    if (horario && !horario->isEmpty() && *horario != cbHorario->currentText())
        cbHorario->setEditText(*horario);
    const QDateTime quando = agendado();
    if (!ckResolvido->isChecked() && (!quando.isValid() || quando < m_contexto.Relogio().now())) {
        MensagemOK(u"Você não pode escolher esta Data"_s);
        abrirHorarios();
    }
}

void TF_LigaCli::ResolvidoExit(bool porClique)
{
    rbPorNos->setChecked(true);
    // Taking the focus from the control clicked would lose the click.
    if (!porClique)
        edContato->setFocus();
}

bool TF_LigaCli::eventFilter(QObject *objeto, QEvent *evento)
{
    const bool operador = objeto == cbOperador || objeto == cbOperador->lineEdit();
    const bool horario = objeto == cbHorario || objeto == cbHorario->lineEdit();
    if (evento->type() == QEvent::FocusIn && operador && !cbOperador->property("vx_dentro").toBool()) {
        cbOperador->setProperty("vx_dentro", true);
        OperadorEnter();
    } else if (evento->type() == QEvent::FocusOut) {
        auto *foco = static_cast<QFocusEvent *>(evento);
        // A popup of the box itself is not leaving it, nor is another
        // window (a message, a register) opening over the log. The box's
        // own list takes the focus as it drops down, for no reason of its
        // own: the box is left only once its list is closed.
        const bool listaAberta =
            (operador && cbOperador->view()->isVisible()) || (horario && cbHorario->view()->isVisible());
        // Nor is a box the blank operator takes the focus back from.
        if (foco->reason() != Qt::PopupFocusReason && foco->reason() != Qt::ActiveWindowFocusReason && !listaAberta &&
            !m_devolvendo) {
            const bool porClique = foco->reason() == Qt::MouseFocusReason;
            if (operador && !cbOperador->hasFocus() && !cbOperador->lineEdit()->hasFocus()) {
                cbOperador->setProperty("vx_dentro", false);
                QMetaObject::invokeMethod(this, [this, porClique] { OperadorExit(porClique); }, Qt::QueuedConnection);
            } else if (objeto == dtRetorno) {
                QMetaObject::invokeMethod(this, [this, porClique] { RetornoExit(porClique); }, Qt::QueuedConnection);
            } else if (horario && !cbHorario->hasFocus() && !cbHorario->lineEdit()->hasFocus()) {
                QMetaObject::invokeMethod(this, [this, porClique] { HorarioExit(porClique); }, Qt::QueuedConnection);
            } else if (objeto == ckResolvido) {
                QMetaObject::invokeMethod(this, [this, porClique] { ResolvidoExit(porClique); }, Qt::QueuedConnection);
            }
        }
    } else if (evento->type() == QEvent::KeyPress && objeto == cbMotivo) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            const QString motivo = MaiusculasAZ(cbMotivo->currentText());
            edAssunto->setText(motivo);
            // A reason's text may be longer than the subject keeps: the
            // attendant is told it went in only in part (the reason itself
            // is stored whole by its code).
            if (motivo.size() > edAssunto->maxLength())
                MensagemOK(u"O assunto comporta no máximo %1 caracteres: o motivo foi copiado nele somente em parte."_s
                               .arg(edAssunto->maxLength()));
            edAssunto->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TF_LigaCli::SpeedButtonFiguraClick(FiguraDoCliente figura)
{
    if (!m_novo)
        FormShow();
    try {
        const Currency valor = ligacoes().Figura(figura, m_contexto.Relogio().now());
        const QString assunto = edAssunto->text() + u' ' + valor.roundedHalfAwayFromZero(2).toString(2, true);
        // Cut at the box's end the amount would be stored wrong: the subject
        // is left as it was and the attendant told.
        if (assunto.size() > edAssunto->maxLength()) {
            MensagemOK(u"O valor não cabe no assunto, que comporta no máximo %1 caracteres."_s.arg(
                edAssunto->maxLength()));
            return;
        }
        edAssunto->setText(assunto);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_LigaCli::SpeedButton5Click()
{
    const int linha = grade->currentRow();
    if (linha < 0 || linha >= m_linhas.size())
        return;
    try {
        auto procedimentos = shell::CriarTela<TF_ProcAtendCli>(m_contexto, u"TF_ProcAtendCli", m_contexto, this);
        procedimentos->codatend = QString::number(m_linhas.at(linha).autocod);
        procedimentos->empatend = QString::number(m_linhas.at(linha).cdemp);
        ExecutarEDescartar(procedimentos.release());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_LigaCli::SpeedButton11Click()
{
    try {
        TF_CadMotCham::ExecutarMotivos(m_contexto, this);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_LigaCli::recusar(const ClienteDoContato &endereco, const QString &motivo, QWidget *caixa)
{
    try {
        ligacoes().GravarCliente(endereco, m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    MensagemOK(motivo);
    caixa->setFocus();
}

void TF_LigaCli::BitBtn2Click()
{
    ClienteDoContato endereco;
    endereco.endereco = edEndereco->text();
    endereco.bairro = edBairro->text();
    endereco.cidade = edCidade->text();
    endereco.uf = edUf->text();
    endereco.cep = edCep->text();
    endereco.ddd = edDdd->text();
    endereco.fone1 = edFone1->text();
    endereco.fone2 = edFone2->text();
    endereco.fone3 = edFone3->text();
    // The corrected address and phones are kept even when the contact is
    // refused below: the attendant does not type them again.
    if (!m_novo) {
        recusar(endereco, u"Não é possível salvar contatos. Clique em novo para fazer outro contato!"_s, BitBtn1);
        return;
    }
    NovoContato c;
    c.sistema = sistema;
    c.assunto = edAssunto->text();
    c.contato = edContato->text();
    c.tiporet = rbPeloCliente->isChecked() ? u"C"_s : u"N"_s;
    c.operador = cbOperador->currentText();
    c.motivo = cbMotivo->currentText();
    c.horario = cbHorario->currentText();
    if (ckRetorno->isChecked())
        c.retorno = dtRetorno->date();
    c.resolvido = ckResolvido->isChecked();
    c.nrped = NrPed.trimmed().toInt();
    c.empped = EmpPed.trimmed().toInt();
    if (!autocod.trimmed().isEmpty() && !cdemp.trimmed().isEmpty()) {
        c.remarcado = autocod.trimmed().toInt();
        c.empRemarcado = cdemp.trimmed().toInt();
    }
    AutorDaLigacao autor;
    autor.usuario = m_contexto.UsuarioAtual().CDUSU();
    autor.hostname = NomeDoComputador();
    autor.ip = IpLocal();
    autor.empresa = m_contexto.EmpresaAtual().CDEMP();
    if (c.contato.trimmed().isEmpty()) {
        recusar(endereco, u"Informar com quem você tratou este assunto."_s, edContato);
        return;
    }
    if (!LigacoesDoCliente::HorarioGravado(c.horario)) {
        recusar(endereco, LigacoesDoCliente::HorarioInvalido(), cbHorario);
        return;
    }
    try {
        ligacoes().Gravar(endereco, c, autor, m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    autocod.clear();
    cdemp.clear();
    accept();
}

} // namespace vx::registers
