#include "sales/forms/TF_SepaMnt.h"

#include "sales/forms/RepresentacaoDaConfirmacao.h"
#include "sales/forms/TelasDaExpedicao.h"

#include "core/db/Session.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/shell/Senhas.h"
#include "core/ui/DialogService.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vx::sales {

using namespace Qt::StringLiterals;

TF_SepaMnt::TF_SepaMnt(ConferirSenha conferirSenha, QWidget *parent)
    : QDialog(parent), m_conferir(std::move(conferirSenha))
{
    setWindowTitle(u"Confirmar Venda"_s);
    setObjectName(u"F_SepaMnt"_s);
    deven = new QLabel(u"..."_s, this);
    DbSep = new QComboBox(this);
    DbSep->addItems(pedidos::TiposDeEntrega());
    const auto edit = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    ed_end = edit("ed_end");
    ed_comp = edit("ed_comp");
    ed_bairro = edit("ed_bairro");
    ed_cep = edit("ed_cep");
    ed_cidade = edit("ed_cidade");
    ed_uf = edit("ed_uf");
    ed_ref = edit("ed_ref");
    contato = edit("contato");
    EdtNome = edit("EdtNome");
    DBEditOBS = edit("DBEditOBS");
    DBEdit1 = edit("DBEdit1");
    senha = edit("senha");
    senha->setEchoMode(QLineEdit::Password);
    przEnt = new QDateEdit(this);
    przEnt->setCalendarPopup(true);
    przEnt->setDisplayFormat(u"dd/MM/yyyy"_s);
    RichEdit1 = new QPlainTextEdit(this);
    BitBtn1 = new QPushButton(u"Pedido"_s, this);
    BtnOrcamento = new QPushButton(u"Orçamento"_s, this);
    BtnEmail = new QPushButton(u"Email"_s, this);
    BtnVoltar = new QPushButton(u"Voltar"_s, this);
    destino = new QComboBox(this);
    destino->setObjectName(u"destino"_s);
    destino->setEditable(true);
    matricial = new QCheckBox(u"Orçamento na Matricial"_s, this);
    matricial->setObjectName(u"matricial"_s);
    btnProgramacao = new QPushButton(u"Programação de entrega"_s, this);
    btnProgramacao->setObjectName(u"btnProgramacao"_s);
    btnProgramacao->setAutoDefault(false);
    btnProgramacao->setEnabled(false); // until the program's context is known
    Representacao = new PaginaDaRepresentacao(this);
    BtnEmail->setAutoDefault(false);
    BitBtn1->setAutoDefault(false);
    BtnOrcamento->setAutoDefault(false);
    BtnVoltar->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(u"Entrega"_s, DbSep);
    form->addRow(u"Endereço"_s, ed_end);
    form->addRow(u"Complemento"_s, ed_comp);
    form->addRow(u"Bairro"_s, ed_bairro);
    form->addRow(u"CEP"_s, ed_cep);
    form->addRow(u"Cidade"_s, ed_cidade);
    form->addRow(u"UF"_s, ed_uf);
    form->addRow(u"Referência"_s, ed_ref);
    form->addRow(u"Contato"_s, contato);
    form->addRow(u"Nome para exibição no Caixa"_s, EdtNome);
    form->addRow(u"Observação"_s, DBEditOBS);
    {
        auto *prazo = new QHBoxLayout;
        prazo->addWidget(przEnt);
        prazo->addWidget(btnProgramacao);
        form->addRow(u"Prazo de Entrega"_s, prazo);
    }
    form->addRow(u"Vendedor"_s, DBEdit1);
    form->addRow(u""_s, deven);
    form->addRow(u"Senha"_s, senha);
    form->addRow(u"Observações"_s, RichEdit1);
    form->addRow(u"Destino"_s, destino);
    form->addRow(u""_s, matricial);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BtnOrcamento);
    botoes->addWidget(BtnEmail);
    botoes->addWidget(BtnVoltar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Representacao);
    layout->addLayout(botoes);

    connect(BitBtn1, &QPushButton::clicked, this, &TF_SepaMnt::BitBtn1Click);
    connect(BtnOrcamento, &QPushButton::clicked, this, &TF_SepaMnt::BtnOrcamentoClick);
    connect(BtnEmail, &QPushButton::clicked, this, &TF_SepaMnt::BtnEmailClick);
    connect(BtnVoltar, &QPushButton::clicked, this, &TF_SepaMnt::BtnVoltarClick);
    connect(btnProgramacao, &QPushButton::clicked, this, &TF_SepaMnt::ProgramacaoClick);
    // A seller typed anew must be confirmed by the password again.
    connect(DBEdit1, &QLineEdit::textEdited, this, [this] { m_dados.vendedorConfirmado = false; });
    connect(DbSep, &QComboBox::currentIndexChanged, this, [this] {
        m_prazoAutorizado = m_tipoAutorizado = m_entregaAutorizada = false;
        DbSepChange();
    });
    connect(przEnt, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        m_prazoAutorizado = false;
        if (!regrasAtivas())
            return;
        const QDate util = pedidos::ForaDoFimDeSemana(d);
        if (util != d)
            przEnt->setDate(util);
    });
    DbSep->installEventFilter(this);
    przEnt->installEventFilter(this);
}

void TF_SepaMnt::PrepararDoMenu(shell::IContextoDoMenu &contexto, int cliente, bool representante)
{
    m_contexto = &contexto;
    btnProgramacao->setEnabled(true);
    Representacao->Preparar(contexto, cliente, representante);
}

void TF_SepaMnt::ProgramacaoClick()
{
    if (!m_contexto)
        return;
    TF_PrevEntrega d(*m_contexto, przEnt->date(), this);
    d.exec();
}

void TF_SepaMnt::DefinirRegras(const RegrasDaEntrega &regras, Autorizar autorizar)
{
    m_regras = regras;
    m_autorizar = std::move(autorizar);
}

bool TF_SepaMnt::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut) {
        if (objeto == DbSep)
            DbSepExit();
        else if (objeto == przEnt)
            przEntExit();
    }
    return QDialog::eventFilter(objeto, evento);
}

bool TF_SepaMnt::prazoPedeAutorizacao() const
{
    return regrasAtivas() && pedidos::PrazoPedeAutorizacao(przEnt->date(), m_regras.hoje, m_regras.prazoMinimo);
}

bool TF_SepaMnt::autorizarPrazo(bool)
{
    if (m_prazoAutorizado)
        return true;
    shell::PedidoDeLiberacao p;
    p.modo = 8;
    p.titulo = u"Autorização de Entrega com menos de %1 Dias"_s.arg(m_regras.prazoMinimo);
    p.grupoInformado = u"Saldo Autorizado"_s;
    p.esconderInformado = true;
    p.larguraDosCampos = 180;
    m_prazoAutorizado = m_autorizar && m_autorizar(p);
    if (!m_prazoAutorizado) {
        MensagemOK(u"Prazo de entrega não autorizada!"_s);
        przEnt->setFocus();
    }
    return m_prazoAutorizado;
}

bool TF_SepaMnt::autorizarTipo()
{
    if (m_tipoAutorizado)
        return true;
    shell::PedidoDeLiberacao p;
    p.modo = 5;
    p.titulo = u"Autorização de Entrega Para "_s + DbSep->currentText();
    p.grupoInformado = u"Senha do Responsável"_s;
    p.esconderInformado = true;
    p.larguraDosCampos = 180;
    m_tipoAutorizado = m_autorizar && m_autorizar(p);
    if (!m_tipoAutorizado) {
        MensagemOK(u"Tipo de Entrega não autorizada!"_s);
        DbSep->setFocus();
    }
    return m_tipoAutorizado;
}

bool TF_SepaMnt::autorizarEntregaAoConsumidor()
{
    if (m_entregaAutorizada)
        return true;
    shell::PedidoDeLiberacao p;
    p.modo = 8;
    p.titulo = u"Autorização de Entrega para "_s + m_regras.nomeDoCliente.trimmed();
    p.grupoInformado = u"Saldo Autorizado"_s;
    p.esconderInformado = true;
    p.larguraDosCampos = 180;
    m_entregaAutorizada = m_autorizar && m_autorizar(p);
    if (!m_entregaAutorizada) {
        MensagemOK(u"Entrega não autorizada!"_s);
        DbSep->setFocus();
    }
    return m_entregaAutorizada;
}

void TF_SepaMnt::DbSepChange()
{
    if (DbSep->currentText() == u"ENTREGAR" && prazoPedeAutorizacao())
        autorizarPrazo(false);
}

bool TF_SepaMnt::DbSepExit()
{
    if (!regrasAtivas())
        return true;
    const QString tipo = DbSep->currentText();
    if (tipo == u"ENTREGAR" && m_regras.negarEntregaAoConsumidor && m_regras.consumidor
        && !autorizarEntregaAoConsumidor())
        return false;
    if (m_regras.consumidor && tipo == u"VEM BUSCAR") {
        MensagemOK(u"Tipo de Separação permitida somente para Clientes Cadastrados!"_s);
        DbSep->setFocus();
        return false;
    }
    if (m_regras.senhaParaBuscar && (tipo == u"VEM BUSCAR" || tipo == u"FORA OU PORTO") && !autorizarTipo())
        return false;
    return true;
}

bool TF_SepaMnt::przEntExit()
{
    const QString tipo = DbSep->currentText();
    if ((tipo == u"ENTREGAR" || tipo == u"FORA OU PORTO") && prazoPedeAutorizacao())
        return autorizarPrazo(true);
    return true;
}

TF_SepaMnt::ConferirSenha TF_SepaMnt::SenhaDoVendedor(Session &s, ControleDeTentativas *tentativas)
{
    return [&s, tentativas](int cdven, const QString &digitada) {
        const QString chave = u"vendedor:%1"_s.arg(cdven);
        const QString quem = u"vendedor %1"_s.arg(cdven);
        const QString onde = u"F_SepaMnt"_s;
        if (tentativas)
            shell::ExigirAcessoLiberado(*tentativas, chave, quem, onde);
        const QString armazenada =
            s.scalar(u"SELECT SENHA FROM T_VENDE WHERE CDVEN = ? AND COALESCE(ATIVOSN, 'S') <> 'N'"_s, {cdven})
                .toString()
                .trimmed();
        const bool ok = shell::VerificarSenha(digitada.trimmed(), armazenada);
        if (tentativas) {
            if (ok)
                tentativas->registrarSucesso(chave);
            else
                shell::RegistrarFalhaDeAcesso(*tentativas, chave, quem, onde);
        }
        return ok;
    };
}

void TF_SepaMnt::Preencher(const pedidos::DadosDaConfirmacao &d)
{
    m_dados = d;
    confirmou = proposta = Email = false;
    destino->clear();
    destino->addItems(d.destinos);
    if (!d.destinos.isEmpty())
        destino->setCurrentIndex(0);
    {
        const QSignalBlocker semAutorizacoes(DbSep);
        DbSep->setCurrentIndex(std::max<qsizetype>(0, pedidos::TiposDeEntrega().indexOf(d.tipoDeEntrega)));
    }
    ed_end->setText(d.endereco.ENDE);
    ed_comp->setText(d.endereco.COMPLEM);
    ed_bairro->setText(d.endereco.BAIR);
    ed_cep->setText(d.endereco.CEP);
    ed_cidade->setText(d.endereco.CIDA);
    ed_uf->setText(d.endereco.UF);
    ed_ref->setText(d.endereco.PREF);
    contato->setText(d.contato);
    EdtNome->setText(d.nomeNoCaixa);
    DBEditOBS->setText(d.observacao);
    RichEdit1->setPlainText(d.observacaoLonga);
    DBEdit1->setText(d.vendedor > 0 ? QString::number(d.vendedor) : QString());
    senha->clear();
    deven->setText(d.vendedorConfirmado ? u"Vendedor confirmado"_s : u"..."_s);
    if (regrasAtivas()) {
        // Each showing offers the shortest term again; no earlier day can be picked.
        przEnt->setMinimumDate(m_regras.hoje);
        przEnt->setDate(pedidos::PrazoInicialDeEntrega(m_regras.hoje, m_regras.prazoMinimo));
    } else if (d.prazoDeEntrega.isValid()) {
        przEnt->setDate(d.prazoDeEntrega.date());
    }
    m_prazoAutorizado = m_tipoAutorizado = m_entregaAutorizada = false;
    BitBtn1->setEnabled(d.pedidoHabilitado);
}

pedidos::DadosDaConfirmacao TF_SepaMnt::Dados() const
{
    pedidos::DadosDaConfirmacao d = m_dados;
    d.tipoDeEntrega = DbSep->currentText();
    d.endereco = {m_dados.endereco.NOME, ed_end->text(),    ed_comp->text(), ed_bairro->text(),
                  ed_cep->text(),        ed_cidade->text(), ed_uf->text(),   ed_ref->text()};
    d.contato = contato->text();
    d.nomeNoCaixa = EdtNome->text();
    d.observacao = DBEditOBS->text();
    d.observacaoLonga = RichEdit1->toPlainText();
    d.vendedor = DBEdit1->text().trimmed().toInt();
    d.prazoDeEntrega = QDateTime(przEnt->date(), QTime(0, 0));
    d.representacao = Representacao->Dados();
    d.destinos.clear();
    if (!destino->currentText().trimmed().isEmpty())
        d.destinos << destino->currentText().trimmed();
    return d;
}

void TF_SepaMnt::BitBtn1Click()
{
    if (!BitBtn1->isEnabled())
        return;
    bool numero = false;
    const int cdven = DBEdit1->text().trimmed().toInt(&numero);
    if (!numero || cdven <= 0) {
        MensagemOK(u"Informe o vendedor!"_s);
        DBEdit1->setFocus();
        return;
    }
    // What a refused authorisation left on screen cannot be confirmed.
    if (!DbSepExit() || !przEntExit())
        return;
    bool aceito = m_dados.vendedorConfirmado;
    try {
        aceito = aceito || (m_conferir && m_conferir(cdven, senha->text()));
    } catch (const Error &e) {
        MensagemDoErro(e);
        senha->clear();
        return;
    }
    if (!aceito) {
        MensagemOK(u"Senha do vendedor não confere!"_s);
        senha->clear();
        senha->setFocus();
        return;
    }
    confirmou = true;
    proposta = false;
    accept();
}

void TF_SepaMnt::BtnOrcamentoClick()
{
    proposta = true;
    confirmou = Email = false;
    accept();
}

void TF_SepaMnt::BtnEmailClick()
{
    proposta = Email = true;
    confirmou = false;
    accept();
}

void TF_SepaMnt::BtnVoltarClick()
{
    confirmou = proposta = Email = false;
    reject();
}

void TF_SepaMnt::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F5) {
        BtnOrcamentoClick();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        BtnVoltarClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace vx::sales
