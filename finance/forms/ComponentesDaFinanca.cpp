#include "finance/forms/ComponentesDaFinanca.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/report/RelatorioNaHome.h"
#include "core/report/Renderer.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/ArquivoGravado.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/PlanilhaXlsx.h"
#include "finance/receivables/AnaliseFinanceira.h"
#include "finance/receivables/BaixaDeReceber.h"
#include "finance/receivables/ConsultaDeReceber.h"
#include "finance/receivables/ListasDaFinanca.h"
#include "finance/receivables/RelatoriosDaAnalise.h"
#include "registers/forms/Controles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

QLineEdit *Caixa(QWidget *dono, const char *nome, int tamanho)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

QLineEdit *CaixaDeData(QWidget *dono, const char *nome)
{
    QLineEdit *e = Caixa(dono, nome);
    e->setInputMask(u"99/99/9999;_"_s);
    return e;
}

QComboBox *Combo(QWidget *dono, const char *nome, bool editavel)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    return c;
}

QLabel *Rotulo(QWidget *dono, const char *nome)
{
    auto *l = new QLabel(dono);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QPushButton *Botao(QWidget *dono, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

QTableWidget *Grade(QWidget *dono, const char *nome, const QStringList &titulos)
{
    return registers::GradeDeLinhas(dono, nome, titulos);
}

QTableWidgetItem *Celula(const QString &texto, bool editavel)
{
    auto *i = new QTableWidgetItem(texto);
    if (!editavel)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

void LinhaSombreada(QTableWidget *g, int r, const QStringList &textos)
{
    LinhaSombreadaPeloContador(g, r, textos, r + 1);
}

void LinhaSombreadaPeloContador(QTableWidget *g, int r, const QStringList &textos, int contador)
{
    const QColor fundo = contador % 2 != 0 ? QColor(0xFF, 0xFB, 0xF0) : QColor(0xEF, 0xEF, 0xEF);
    for (int c = 0; c < textos.size(); ++c) {
        QTableWidgetItem *i = Celula(textos[c]);
        i->setBackground(fundo);
        g->setItem(r, c, i);
    }
}

void SelecaoDaGradeSombreada(QTableWidget *g)
{
    CoresDaSelecao(g, QColor(0x00, 0x00, 0x80), QColor(Qt::white));
}

void MostrarFluxoNaGrade(QTableWidget *g, const FluxoDeCaixa &fluxo, bool mensal, bool consolidado, int *contador)
{
    const int primeira = mensal ? 2 : 1;
    g->horizontalHeaderItem(primeira)->setText(consolidado ? u"Recebidas"_s : u"AReceber"_s);
    g->horizontalHeaderItem(primeira + 1)->setText(consolidado ? u"Pagas"_s : u"APagar"_s);
    g->setRowCount(int(fluxo.linhas.size()));
    for (int r = 0; r < fluxo.linhas.size(); ++r) {
        const LinhaDoFluxo &l = fluxo.linhas[r];
        QStringList t;
        if (mensal)
            t << QString::number(l.data.year()) << MesDoFluxo(l.data.month());
        else
            t << l.data.toString(u"dd/MM/yyyy"_s);
        t << l.aReceber.toString(2) << l.aPagar.toString(2) << l.aVista.toString(2) << l.saldo.toString(2)
          << l.acumulado.toString(2);
        if (contador)
            LinhaSombreadaPeloContador(g, r, t, ++*contador);
        else
            LinhaSombreada(g, r, t);
    }
}

CabecalhoDaAnalise CabecalhoDaAnaliseDaTela(const QString &empresa, const QString &ini, const QString &fin, const QDate &hoje,
                                        bool consolidado, bool mensal)
{
    const QString e = empresa.trimmed();
    return {e.isEmpty() ? u"Empresa : Todas "_s : u"Empresa : "_s + e, u"Período de :  "_s + ini + u"  a  "_s + fin,
            u"Emitido em : "_s + hoje.toString(u"dd/MM/yyyy"_s), consolidado, mensal};
}

QHBoxLayout *PeriodoDeHoje(QWidget *dono, shell::IContextoDoMenu &contexto, QLineEdit *&ini, QLineEdit *&fin,
                           QWidget *depois)
{
    ini = CaixaDeData(dono, "ini");
    fin = CaixaDeData(dono, "fin");
    PeriodoNoDiaDeHoje(contexto, ini, fin);
    return LinhaDoPeriodo(dono, ini, fin, depois);
}

QHBoxLayout *LinhaDoPeriodo(QWidget *dono, QLineEdit *ini, QLineEdit *fin, QWidget *depois)
{
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(ini);
    periodo->addWidget(new QLabel(u"até"_s, dono));
    periodo->addWidget(fin);
    if (depois)
        periodo->addWidget(depois);
    periodo->addStretch();
    return periodo;
}

void PeriodoNoDiaDeHoje(shell::IContextoDoMenu &contexto, QLineEdit *ini, QLineEdit *fin)
{
    const QString hoje = contexto.Relogio().today().toString(u"dd/MM/yyyy"_s);
    ini->setText(hoje);
    fin->setText(hoje);
}

QHBoxLayout *BotoesADireita(const QList<QPushButton *> &botoes)
{
    auto *b = new QHBoxLayout;
    b->addStretch();
    for (QPushButton *x : botoes)
        b->addWidget(x);
    return b;
}

void MontarEmColuna(QWidget *tela, const QList<QObject *> &partes)
{
    auto *l = new QVBoxLayout(tela);
    for (QObject *parte : partes) {
        if (auto *leiaute = qobject_cast<QLayout *>(parte))
            l->addLayout(leiaute);
        else
            l->addWidget(qobject_cast<QWidget *>(parte));
    }
    AplicaEstiloNasGrades(tela);
}

void CoresDoTema(QWidget *tela, const shell::IContextoDoMenu &contexto)
{
    ui::controles::pintarFundo(tela, contexto.EstiloAtual().BackgroundColor);
    AplicaEstiloNasGrades(tela);
}

bool CelulaEmEdicao(const QTableWidget *grade)
{
    for (const QWidget *editor : grade->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (editor->isVisible())
            return true;
    return false;
}

std::optional<QDate> LerData(const QString &texto, const QString &caixa)
{
    QString t = texto;
    t.remove(u'_');
    if (QString(t).remove(u'/').trimmed().isEmpty())
        return std::nullopt;
    const QDate d = QDate::fromString(t.trimmed(), u"dd/MM/yyyy"_s);
    if (!d.isValid())
        throw Error(u"\"%1\" não é uma data válida em %2. Informe a data como dd/mm/aaaa."_s.arg(texto.trimmed(), caixa));
    return d;
}

std::optional<Currency> LerDinheiro(const QString &texto, const QString &caixa)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    const auto v = Currency::parse(texto.trimmed());
    if (!v)
        throw Error(u"\"%1\" não é um valor válido em %2."_s.arg(texto.trimmed(), caixa));
    return v;
}

std::optional<int> LerInteiro(const QString &texto, const QString &caixa)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw Error(u"Informe somente números em %1."_s.arg(caixa));
    return n;
}

namespace {

class TeclasDaGradeDoRelatorio final : public QObject
{
public:
    TeclasDaGradeDoRelatorio(QTableWidget *grade, QDialog *janela, QPushButton *imprimir)
        : QObject(grade), m_janela(janela), m_imprimir(imprimir)
    {
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Escape) {
            m_janela->reject();
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            m_imprimir->setFocus();
            return true;
        }
        return false;
    }

private:
    QDialog *m_janela;
    QPushButton *m_imprimir;
};

} // namespace

Currency DinheiroDaCaixa(const QLineEdit *caixa)
{
    QString t = caixa->text().trimmed();
    t.remove(u'.').remove(u'-').remove(u'/');
    return Currency::parse(t).value_or(Currency());
}

std::optional<QString> ValorRecusado(const QLineEdit *caixa)
{
    QString t = caixa->text().trimmed();
    if (t.contains(u'-'))
        return u"Valor negativo não é aceito: informe o valor sem o sinal de menos."_s;
    if (!t.isEmpty() && !Currency::parse(t.remove(u'.').remove(u'/')))
        return u"Valor inválido: informe um número, como 12,50."_s;
    return std::nullopt;
}

bool RecusarValor(QLineEdit *caixa)
{
    const std::optional<QString> recusa = ValorRecusado(caixa);
    if (!recusa)
        return false;
    MensagemOK(*recusa);
    caixa->setFocus();
    caixa->selectAll();
    return true;
}

bool RecusarValores(std::initializer_list<QLineEdit *> caixas)
{
    for (QLineEdit *c : caixas)
        if (RecusarValor(c))
            return true;
    return false;
}

namespace {

class F2Abre final : public QObject
{
public:
    F2Abre(QObject *dono, std::function<void()> acao) : QObject(dono), m_acao(std::move(acao)) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2) {
            m_acao();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_acao;
};

// Runs its action before the list of its combo drops down (by the mouse,
// F4 or Alt+Down), keeping the entry chosen when the list still has it.
class EncheAoAbrir final : public QObject
{
public:
    EncheAoAbrir(QComboBox *dono, std::function<void()> encher) : QObject(dono), m_encher(std::move(encher)) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        bool abre = e->type() == QEvent::MouseButtonPress;
        if (e->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(e);
            abre = k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier));
        }
        if (abre) {
            auto *combo = static_cast<QComboBox *>(parent());
            const QVariant atual = combo->currentData();
            QSignalBlocker bloqueio(combo);
            try {
                m_encher();
            } catch (const Error &erro) {
                MensagemDoErro(erro);
            }
            combo->setCurrentIndex(qMax(0, combo->findData(atual)));
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_encher;
};

} // namespace

void EncherAoAbrir(QComboBox *combo, std::function<void()> encher)
{
    combo->installEventFilter(new EncheAoAbrir(combo, std::move(encher)));
}

void F2Pesquisa(QWidget *caixa, std::function<void()> acao)
{
    caixa->installEventFilter(new F2Abre(caixa, std::move(acao)));
}

void F2PesquisaDoCodigo(QLineEdit *caixa, shell::IContextoDoMenu &contexto, const QString &tabela, const QString &nome,
                        const QString &codigo)
{
    F2Pesquisa(caixa, [caixa, &contexto, tabela, nome, codigo] {
        shell::PedidoDeConsulta p;
        p.campos = {nome, codigo};
        p.titulos = {u"Nome"_s, u"Código"_s};
        p.tabela = tabela;
        p.campoRetorno = codigo;
        if (const QString c = contexto.Dialogos().Consultar(p).valor.trimmed(); !c.isEmpty())
            caixa->setText(c);
    });
}

void EncherEmpresas(Session &session, QComboBox *cadastro, QComboBox *filtro)
{
    cadastro->clear();
    filtro->clear();
    filtro->addItem(QString(), 0);
    for (int cdemp : ListasDaFinanca(session).Empresas()) {
        cadastro->addItem(QString::number(cdemp), cdemp);
        filtro->addItem(QString::number(cdemp), cdemp);
    }
}

QString ApelidoParaRelatorio(Session &session, const QString &empresa, const QString &todas)
{
    if (empresa.trimmed().isEmpty())
        return todas;
    return ListasDaFinanca(session).ApelidoDaEmpresa(empresa.trimmed().toInt()).value_or(QString());
}

void MostrarApelidoDaEmpresa(shell::IContextoDoMenu &contexto, QComboBox *empresa, QLabel *apelido)
{
    QObject::connect(empresa, &QComboBox::currentIndexChanged, apelido, [&contexto, empresa, apelido] {
        const int c = empresa->currentData().toInt();
        apelido->setText(ApelidoParaRelatorio(contexto.DM().Conexao(), c > 0 ? QString::number(c) : QString(), {}));
    });
}

void SomenteLeitura(QLineEdit *caixa)
{
    caixa->setReadOnly(true);
    caixa->setFocusPolicy(Qt::NoFocus);
}

void CaixasPlanas(const QList<QLineEdit *> &caixas)
{
    for (QLineEdit *caixa : caixas)
        caixa->setStyleSheet(u"QLineEdit { border: 1px solid palette(dark); padding: 1px; } "
                             "QLineEdit:disabled { background: %1; }"_s.arg(
                                 caixa->palette().color(QPalette::Disabled, QPalette::Base).name()));
}

void LimitarAoDigitar(QLineEdit *caixa)
{
    const int tamanho = caixa->maxLength();
    QObject::connect(caixa, &QLineEdit::textChanged, caixa, [caixa, tamanho](const QString &t) {
        if (t.size() < caixa->maxLength())
            caixa->setMaxLength(std::max<int>(tamanho, int(t.size())));
    });
}

void PorNaCaixa(QLineEdit *caixa, const QString &texto)
{
    caixa->setMaxLength(std::max<int>(caixa->maxLength(), int(texto.size())));
    caixa->setText(texto);
}

bool PrepararDataDaBaixa(QLineEdit *caixa, shell::IContextoDoMenu &contexto)
{
    const bool retroativa = contexto.ItemHabilitado(u"FinanceiroBaixarcomdataretroativa1"_s);
    caixa->setReadOnly(!retroativa);
    caixa->setText(contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s));
    return retroativa;
}

AutorDaBaixa AutorDaBaixaAtual(shell::IContextoDoMenu &contexto)
{
    return {contexto.EmpresaAtual().CDEMP(), contexto.UsuarioAtual().CDUSU().trimmed().toUpper(),
            contexto.Sessao().administrador};
}

bool ValidarADataDaBaixa(const std::function<void()> &validar, bool dataAFrente, QWidget *caixaDaData)
{
    try {
        validar();
        return true;
    } catch (const Error &e) {
        MensagemDoErro(e);
        if (dataAFrente)
            caixaDaData->setFocus();
        return false;
    }
}

QDate DataDaBaixa(const QLineEdit *caixa, const QDate &hoje)
{
    const QDate d = QDate::fromString(QString(caixa->text()).remove(u'_').trimmed(), u"dd/MM/yyyy"_s);
    return d.isValid() ? d : hoje;
}

namespace {

class AoSairParaOutro final : public QObject
{
public:
    AoSairParaOutro(QWidget *controle, std::function<void()> sair, std::function<bool(Qt::FocusReason)> quando)
        : QObject(controle), m_sair(std::move(sair)), m_quando(std::move(quando))
    {
        controle->installEventFilter(this);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent *>(e)->reason();
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason &&
                (!m_quando || m_quando(motivo)))
                m_sair();
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_sair;
    std::function<bool(Qt::FocusReason)> m_quando;
};

} // namespace

void AoSairParaOutroControle(QWidget *controle, std::function<void()> sair,
                             std::function<bool(Qt::FocusReason)> quando)
{
    new AoSairParaOutro(controle, std::move(sair), std::move(quando));
}

void AoSairDaDataIncompleta(QLineEdit *caixa, std::function<void()> sair)
{
    AoSairParaOutroControle(caixa, std::move(sair), [caixa](Qt::FocusReason motivo) {
        const bool botaoClicado =
            motivo == Qt::MouseFocusReason && qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        return !caixa->hasAcceptableInput() && !botaoClicado;
    });
}

bool DataDaCaixaServe(const QLineEdit *caixa, bool vaziaServe)
{
    const QString t = QString(caixa->text()).remove(u'_').trimmed();
    if (QString(t).remove(u'/').trimmed().isEmpty())
        return vaziaServe;
    return QDate::fromString(t, u"dd/MM/yyyy"_s).isValid();
}

void EncherTiposQueLancamNoCaixa(QComboBox *tipo, Session &session, bool porNome)
{
    tipo->clear();
    for (const ItemDaLista &t : ListasDaFinanca(session).TiposDePagamento(
             FiltroDeTipos::QueLancamNoCaixa, porNome ? OrdemDaLista::PorNome : OrdemDaLista::PorCodigo))
        tipo->addItem(u"%1 - %2"_s.arg(t.codigo.toInt(), 3, 10, QLatin1Char('0')).arg(t.texto), t.codigo.toInt());
}

void MaiusculasAoDigitar(QLineEdit *caixa, bool minusculas)
{
    QObject::connect(caixa, &QLineEdit::textEdited, caixa, [caixa, minusculas](const QString &t) {
        const int cursor = caixa->cursorPosition();
        caixa->setText(minusculas ? t.toLower() : t.toUpper());
        caixa->setCursorPosition(cursor);
    });
}

void EncherCombo(QComboBox *combo, const QList<ItemDaLista> &itens, bool branco)
{
    combo->clear();
    if (branco)
        combo->addItem(QString(), 0);
    for (const ItemDaLista &i : itens)
        combo->addItem(i.texto, i.codigo.toInt());
}

QList<ItemDaLista> ItensDosCodigos(const QList<int> &codigos)
{
    QList<ItemDaLista> itens;
    for (int c : codigos)
        itens << ItemDaLista{c, QString::number(c)};
    return itens;
}

void EncherComboComCodigo(QComboBox *combo, const QList<ItemDaLista> &itens, const QString &primeiro, int digitos)
{
    combo->clear();
    combo->addItem(primeiro, 0);
    for (const ItemDaLista &i : itens)
        combo->addItem(u"%1 - %2"_s.arg(i.codigo.toInt(), digitos, 10, QLatin1Char('0')).arg(i.texto), i.codigo.toInt());
}

std::optional<int> CodigoEscolhido(const QComboBox *combo)
{
    const int v = combo->currentData().toInt();
    return v > 0 ? std::optional<int>(v) : std::nullopt;
}

void EncherUsuariosDasBaixas(QComboBox *combo, Session &session, const QString &tabela)
{
    combo->clear();
    combo->addItem(QString());
    combo->addItems(ListasDaFinanca(session).UsuariosDasBaixas(tabela));
}

QString PesquisarCliente(shell::IContextoDoMenu &contexto, ColunasDoCliente colunas)
{
    shell::PedidoDeConsulta p;
    p.campos = {u"decli"_s, u"fantcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cnpj_cpfcli"_s,
                u"insc_rgcli"_s};
    p.titulos = {u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s,
                 u"I.E/RG"_s};
    if (colunas == ColunasDoCliente::ComFones) {
        p.campos << u"fonecli"_s << u"faxcli"_s;
        p.titulos << u"Fone"_s << u"Fax"_s;
    }
    p.campos << u"cdcli"_s;
    p.titulos << u"Código"_s;
    p.tabela = u"t_cli"_s;
    p.campoRetorno = u"cdcli"_s;
    return contexto.Dialogos().Consultar(p).valor.trimmed();
}

void AbrirRelatorioPdf(const report::Document &documento)
{
    AbrirArquivoGravado(report::GravarRelatorioNaHome(documento));
}

TabelaExportada TabelaDoExtrato(const Extrato &extrato)
{
    TabelaExportada t;
    t.titulos = {u"Data"_s, u"Usuário"_s, u"Documento"_s, u"Histórico"_s, u"Valor"_s,
                 u"Portador"_s, u"Pagamento"_s, u"Status"_s, u"Transf."_s};
    for (const LinhaDoExtrato &l : extrato.linhas)
        t.linhas << QList<QVariant>{l.datalan.date(), l.codusu, l.numdoc, l.histo, l.valor.toDouble(),
                                    l.deban, l.detpg, l.status, l.transfsn};
    return t;
}

void DesligarCaixas(QWidget *form)
{
    for (QLineEdit *e : form->findChildren<QLineEdit *>())
        QObject::disconnect(e, nullptr, form, nullptr);
}

void TeclasDosCamposDoCheque(QWidget *tela, QWidget *busca, const QList<QWidget *> &valores)
{
    ui::TeclasDaTela &teclas = ui::TeclasDaTela::de(tela);
    for (QLineEdit *e : tela->findChildren<QLineEdit *>())
        teclas.enterAvanca({e});
    teclas.enterPassa({busca});
    for (QWidget *v : valores)
        teclas.decimal(v);
}

Pergunta PerguntaPadrao(QWidget *dono)
{
    return [dono](const QString &titulo, const QString &rotulo, const QString &valorInicial) -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(dono, titulo, rotulo, QLineEdit::Normal, valorInicial, &ok);
        if (!ok)
            return std::nullopt;
        return t;
    };
}

std::optional<PedidoDoLote> PerguntarLote(const Pergunta &perguntar, bool mesAMes)
{
    const std::optional<QString> quantidade = perguntar(u"Inclusão Simultânea"_s, u"Quantidade de parcelas"_s, u"0"_s);
    if (!quantidade)
        return std::nullopt;
    if (mesAMes)
        return PedidoDoLote{*quantidade, u"0"_s};
    const std::optional<QString> intervalo = perguntar(u"Intervalo"_s, u"Quantidade de dias"_s, u"0"_s);
    if (!intervalo)
        return std::nullopt;
    return PedidoDoLote{*quantidade, *intervalo};
}

void LoteGerado(QCheckBox *mesAMes)
{
    MensagemOK(u"Títulos Gerados com Sucesso!"_s);
    mesAMes->setChecked(false);
}

QHBoxLayout *BarraDeBotoes(const QList<QWidget *> &aEsquerda, const QList<QWidget *> &aDireita)
{
    auto *b = new QHBoxLayout;
    for (QWidget *w : aEsquerda)
        b->addWidget(w);
    b->addStretch();
    for (QWidget *w : aDireita)
        b->addWidget(w);
    return b;
}

QGridLayout *GradeDosLugares(QWidget *tela, const QList<LugarNaGrade> &lugares)
{
    auto *g = new QGridLayout;
    for (const LugarNaGrade &l : lugares) {
        QWidget *w =
            l.controle ? tela->findChild<QWidget *>(QString::fromLatin1(l.controle)) : new QLabel(l.rotulo, tela);
        Q_ASSERT(w);
        g->addWidget(w, l.linha, l.coluna, 1, l.colunas);
    }
    return g;
}

void AbrirModal(shell::IContextoDoMenu &contexto, const QString &classe, const QString &legenda, QWidget *dono,
                const QVariantMap &propriedades)
{
    QWidget *tela = contexto.Telas().criar(classe, contexto, dono);
    if (!tela) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(legenda));
        return;
    }
    for (auto i = propriedades.cbegin(); i != propriedades.cend(); ++i)
        tela->setProperty(i.key().toUtf8().constData(), i.value());
    ExecutarTelaEDescartar(tela);
}

bool LancarNoLivroCaixa(shell::IContextoDoMenu &contexto)
{
    return contexto.ConfigAtual().INTDIRLIVCX().trimmed() == u"S"_s
           || MensagemSimNao(u"Incluir no livro caixa?"_s) == 1;
}

void TirarLinhaDaGrade(QTableWidget *grade, int linha)
{
    const QSignalBlocker calada(grade);
    grade->removeRow(linha);
}

void GradeDoRelatorio(QTableWidget *grade, QDialog *janela, QPushButton *imprimir)
{
    grade->installEventFilter(new TeclasDaGradeDoRelatorio(grade, janela, imprimir));
}

void PedirPeriodo(QTabWidget *paginas, QLineEdit *ini)
{
    MensagemOK(u"É necessário informar a data inicial e data final para a pesquisa!"_s);
    {
        const QSignalBlocker calada(paginas);
        paginas->setCurrentIndex(0);
    }
    ini->setFocus();
}

void LinhaDaListaDeTitulos(QTableWidget *grade, int r, const QStringList &textos,
                           const std::function<bool(int coluna)> &editavel, const QColor &cor, const QColor &fundo)
{
    for (int c = 0; c < textos.size(); ++c) {
        QTableWidgetItem *item = Celula(textos[c], editavel(c));
        if (cor.isValid())
            item->setForeground(cor);
        if (fundo.isValid())
            item->setBackground(fundo);
        grade->setItem(r, c, item);
    }
}

int LinhaAtualDaLista(const QTableWidget *grade, qsizetype linhas)
{
    const int r = grade->currentRow();
    return r >= 0 && r < linhas ? r : -1;
}

bool DeslocarMesDoPeriodo(QLineEdit *ini, QLineEdit *fin, int meses)
{
    try {
        const std::optional<QDate> a = LerData(ini->text(), u"Período de"_s), b = LerData(fin->text(), u"até"_s);
        if (!a || !b)
            throw Error(u"Informe as duas datas do período."_s);
        const Periodo p = DeslocarPeriodo(*a, *b, meses);
        ini->setText(p.ini.toString(u"dd/MM/yyyy"_s));
        fin->setText(p.fin.toString(u"dd/MM/yyyy"_s));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    return true;
}

void PaginarAoRolar(QTableWidget *grade, QObject *dono, const std::function<bool()> &haMais,
                    const std::function<void()> &carregarMais)
{
    QScrollBar *barra = grade->verticalScrollBar();
    QObject::connect(barra, &QScrollBar::valueChanged, dono, [barra, haMais, carregarMais](int v) {
        if (v == barra->maximum() && haMais())
            carregarMais();
    });
}

bool TeclaDaListaDeMarcar(QTableWidget *grade, QEvent *e, int linhas, const std::function<QString(int)> &nome,
                          const std::function<void()> &marcar)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(e);
    if (k->key() == Qt::Key_Space) {
        marcar();
        return true;
    }
    const QString letra = k->text().toUpper();
    if (letra.size() != 1 || letra[0] < u'A' || letra[0] > u'Z')
        return false;
    for (int i = 0; i < linhas; ++i)
        if (nome(i).startsWith(letra, Qt::CaseInsensitive)) {
            grade->setCurrentCell(i, 0);
            break;
        }
    return true;
}

} // namespace vx::finance::forms
