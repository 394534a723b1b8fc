/*
 * Builds the common parts of the report screens: the dressed window, the paged grid and its model,
 * the filter lists, and the ways out to printer, chart page and boleto screen. A screen usually
 * goes from PrepararTela to ModeloDoRelatorio, whose model feeds GradeDoRelatorio on display and
 * LinhasDoModelo on paper. The objects made here are parented to the widget passed in, which frees
 * them. Database and printing calls that throw Error are caught here and told to the user, so
 * callers see a false result or a list with just its blank entry.
 */
#include "sales/forms/ComunsDosRelatoriosDeVendas.h"

#include "core/db/Session.h"
#include "core/report/Band.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "core/report/widgets/Printing.h"
#include "core/dm/TDM.h"
#include "core/shell/BoletosDaNota.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/Impressoras.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/forms/ConsultaCancelavel.h"
#include "sales/reports/ConsultasDeFaturamento.h"

#include <QComboBox>
#include <QDialog>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QTableView>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::sales::telas {

namespace fat = relatorios::faturamento;

// The layout installs itself on the dialog when constructed, so the caller adds to the one
// returned and must not set another.
QVBoxLayout *PrepararTela(QDialog *tela, shell::IContextoDoMenu &contexto, const QString &nome, const QString &titulo)
{
    tela->setObjectName(nome);
    tela->setWindowTitle(titulo);
    AplicarFundoDoTema(tela, contexto);
    return new QVBoxLayout(tela);
}

QPushButton *Botao(QWidget *dono, const char *nome, const QString &texto)
{
    auto *b = Nomeado<QPushButton>(dono, nome, texto);
    b->setAutoDefault(false);
    return b;
}

bool ConsultarComProgresso(QWidget *dono, const TVendrixDbConnectionInfo &conexao, const QString &mensagem,
                           const std::function<void(Session &)> &consulta)
{
    try {
        // A cancelled query comes back as false without a message; an Error gets one below. Any
        // other exception type passes through to the caller.
        return ExecutarConsultaCancelavel(dono, conexao, mensagem, consulta);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
}

ModeloPaginado *ModeloDoRelatorio(shell::IContextoDoMenu &contexto, QList<ColunaDaGrade> colunas, QWidget *dono)
{
    auto *m = new ModeloPaginado(contexto.DM().Conexao().info(), std::move(colunas), 200, dono);
    m->DefinirPapel([](const ModeloPaginado &mod, int linha, int coluna, int papel) -> QVariant {
        // An invalid value for the other roles: this function speaks for the edit role alone.
        if (papel != Qt::EditRole)
            return {};
        const ColunaDaGrade &c = mod.Colunas().at(coluna);
        return fat::ValorParaPlanilha(mod.valor(linha, c.campo), c.formato);
    });
    // With `dono` as the context object the connection ends when the screen is destroyed, so a
    // late failure cannot reach a closed screen.
    QObject::connect(m, &ModeloPaginado::Falhou, dono, [](const QString &texto) { MensagemOK(texto); });
    return m;
}

QTableView *GradeDoRelatorio(QWidget *dono, const char *nome, ModeloPaginado *modelo)
{
    auto *g = new QTableView(dono);
    g->setObjectName(QString::fromLatin1(nome));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    // The view does not take ownership of the model, which must live as long as the grid shows it.
    g->setModel(modelo);
    return g;
}

// Sorts the columns by format into the lists ParaImpressao needs. A money column "TOTAL" enters
// `campos` as written and `dinheiro` as "total"; a text column enters `campos` alone. The extras
// have no format here, so they too are just in `campos`.
QList<QVariantMap> LinhasDoModelo(const ModeloPaginado &m, const QStringList &extras)
{
    QStringList campos = extras, dinheiro, datas;
    for (const ColunaDaGrade &c : m.Colunas()) {
        campos << c.campo;
        switch (c.formato) {
        case FormatoDaColuna::Dinheiro:
        case FormatoDaColuna::Quantidade:
        case FormatoDaColuna::Quantidade4: dinheiro << c.campo.toLower(); break;
        case FormatoDaColuna::Data:
        case FormatoDaColuna::DataLonga:
        case FormatoDaColuna::DataHora: datas << c.campo.toLower(); break;
        default: break;
        }
    }
    return fat::ParaImpressao(m.rowCount(), [&m](int l, const QString &c) { return m.valor(l, c); }, campos, dinheiro,
                              datas);
}

void PreencherLista(QComboBox *lista, shell::IContextoDoMenu &contexto,
                    const std::function<QList<ItemDaLista>(const ListasDasVendas &)> &ler)
{
    const QString atual = lista->currentText();
    // Clearing and refilling would otherwise fire the box's change signals for passing states.
    // They stay blocked until the return, so a screen that depends on the choice must refresh
    // itself after the call.
    const QSignalBlocker b(lista);
    lista->clear();
    lista->addItem(QString());
    try {
        // The whole list is read before the first entry is added, so a failed read leaves just the
        // blank one. The reader passed to `ler` is a temporary and must not be kept.
        for (const ItemDaLista &i : ler(ListasDasVendas(contexto.DM().Conexao())))
            lista->addItem(i.texto, i.codigo);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // The choice is matched by text, not by code. If "3" was chosen and the list is now blank,
    // "1", "3", it returns to index 2; had "2" been chosen, findText gives -1 and the blank at 0
    // is taken.
    lista->setCurrentIndex(std::max(0, lista->findText(atual)));
}

QList<ItemDaLista> ItensDosTextos(const QStringList &textos)
{
    QList<ItemDaLista> itens;
    for (const QString &t : textos)
        itens << ItemDaLista{t, t};
    return itens;
}

QList<ItemDaLista> ItensDosCodigos(const QList<int> &codigos)
{
    QList<ItemDaLista> itens;
    for (int c : codigos)
        itens << ItemDaLista{c, QString::number(c)};
    return itens;
}

void PreencherEmpresas(QComboBox *lista, shell::IContextoDoMenu &contexto)
{
    PreencherLista(lista, contexto, [](const ListasDasVendas &l) { return ItensDosCodigos(l.Empresas(true)); });
}

// Unlike PreencherLista, this does not bring back the earlier choice, so the caller must set it
// again after a refill.
void PreencherVendedores(QComboBox *lista, shell::IContextoDoMenu &contexto, const QString &separador)
{
    const QSignalBlocker b(lista);
    lista->clear();
    lista->addItem(QString());
    try {
        for (const ItemDaLista &v : ListasDasVendas(contexto.DM().Conexao()).VendedoresComNome())
            lista->addItem(TextoComCodigo(v, separador),
                           v.codigo.toLongLong());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

ImpressaoDireta ImpressoraPadrao()
{
    // The printer is obtained at each call, not when the function is made, so a screen can keep
    // this function while printers come and go. Errors end in a message here, and the caller is
    // not told whether anything was printed.
    return [](const report::Document &documento) {
        try {
            const Impressora impressora = novaImpressora();
            if (!moduloDeImpressao().estado(*impressora).valida)
                throw Error(u"Nenhuma impressora disponível para imprimir o relatório."_s);
            report::print(documento, *impressora, {{}, 1, documento.info.title});
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    };
}

QString CaptionComInformacao(const shell::IContextoDoMenu &contexto, const QString &titulo)
{
    return contexto.NomeDoSistema() + u" 1.0 ::: "_s + titulo;
}

report::Document PaginaDoGrafico(const QImage &grafico, const QString &titulo)
{
    // A4 landscape is 297 by 210 mm, so margins of 10 leave 277 by 190. The band's height of 185
    // fits in that, and the picture takes the full 277 by 185.
    report::Report r(report::PageSetup::a4(report::PageSetup::Orientation::Landscape).setMargins(10, 10, 10, 10));
    r.info().title = titulo;
    auto linha = std::make_shared<report::TableDataSource>(QStringList{u"grafico"_s});
    // The value is never printed: the single row is there so that the detail band, and the picture
    // in it, comes out once.
    linha->addRow({1});
    r.setDataSource(linha);
    report::Band &b = r.addBand(report::BandKind::Detail, u"grafico"_s, 185);
    b.addImage({0, 0, 277, 185}).setImage(grafico);
    return r.build();
}

namespace {

// Edits cells through a plain line edit in place of the editor Qt would pick from the value's
// type, such as a spin box for a number. The casts below rely on createEditor returning a
// QLineEdit.
class EditorDeTexto final : public QStyledItemDelegate
{
public:
    EditorDeTexto(QHash<int, int> larguras, QObject *dono) : QStyledItemDelegate(dono), m_larguras(std::move(larguras)) {}
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &i) const override
    {
        auto *e = new QLineEdit(pai);
        // A column missing from the map gives 0 and keeps the line edit's own default limit.
        if (const int largura = m_larguras.value(i.column()); largura > 0)
            e->setMaxLength(largura);
        return e;
    }
    void setEditorData(QWidget *editor, const QModelIndex &i) const override
    {
        static_cast<QLineEdit *>(editor)->setText(i.data(Qt::DisplayRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *m, const QModelIndex &i) const override
    {
        // A cell left as it was shown stores nothing.
        const QString digitado = static_cast<QLineEdit *>(editor)->text();
        if (digitado != i.data(Qt::DisplayRole).toString())
            m->setData(i, digitado, Qt::EditRole);
    }

private:
    QHash<int, int> m_larguras;
};

} // namespace

// Takes effect just where the view and model allow editing: a grid from GradeDoRelatorio has its
// edit triggers off and needs them set first.
void EditarComoTexto(QAbstractItemView *grade, const QHash<int, int> &larguras)
{
    // setItemDelegate does not take ownership, hence the grid as the delegate's parent.
    grade->setItemDelegate(new EditorDeTexto(larguras, grade));
}

std::optional<QString> PerguntarTexto(QWidget *dono, const QString &titulo, const QString &rotulo)
{
    bool ok = false;
    const QString t = QInputDialog::getText(dono, titulo, rotulo, QLineEdit::Normal, QString(), &ok);
    // An empty answer that was accepted is an empty string, distinct from nullopt for a cancelled
    // one.
    return ok ? std::optional<QString>(t) : std::nullopt;
}

void AbrirBoletos(shell::IContextoDoMenu &contexto, QWidget *dono, const shell::BoletosDaNota &boletos)
{
    if (!contexto.Telas().existe(shell::TelaDeBoletos())) {
        MensagemOK(shell::MensagemSemEmissaoDeBoletos());
        return;
    }
    // Owned here despite having a parent, so the screen goes when this function returns instead of
    // staying with `dono` until that closes.
    std::unique_ptr<QWidget> w(contexto.Telas().criar(shell::TelaDeBoletos(), contexto, dono));
    auto *tela = dynamic_cast<shell::IBoletosDaNota *>(w.get());
    if (!tela) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Emissão de Documentos"_s));
        return;
    }
    // The titles go in before the dialog is run; if that fails, the screen is never shown.
    try {
        tela->EmitirBoletos(boletos);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (auto *d = qobject_cast<QDialog *>(w.get()))
        d->exec();
}

} // namespace vx::sales::telas
