#include "core/ui/TelaDeUnificacao.h"

#include "core/ui/DialogService.h"
#include "core/util/Error.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::ui {

namespace {

QPushButton *botao(QWidget *dono, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TelaDeUnificacao::TelaDeUnificacao(Ambiente ambiente, const char *nome, const QString &titulo, const QString &nota,
                                   Listar listar, Unificar unificar, QWidget *parent)
    : QDialog(parent), m_ambiente(std::move(ambiente)), m_listar(std::move(listar)), m_unificar(std::move(unificar))
{
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(titulo);
    orig = new QComboBox(this);
    orig->setObjectName(u"orig"_s);
    dest = new QComboBox(this);
    dest->setObjectName(u"dest"_s);
    BitBtn1 = botao(this, "BitBtn1", u"Concluir"_s);
    BitBtn2 = botao(this, "BitBtn2", u"Fechar"_s);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(u"Origem"_s, this), 0, 0);
    g->addWidget(orig, 0, 1);
    g->addWidget(new QLabel(u"Destino"_s, this), 1, 0);
    g->addWidget(dest, 1, 1);
    auto *aviso = new QLabel(nota, this);
    aviso->setWordWrap(true);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn2);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(aviso);
    v->addLayout(b);
    connect(BitBtn1, &QPushButton::clicked, this, &TelaDeUnificacao::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TelaDeUnificacao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    listar();
}

void TelaDeUnificacao::listar()
{
    orig->clear();
    dest->clear();
    try {
        for (const orm::RegistroUnificavel &r : m_listar(m_ambiente.conexao())) {
            orig->addItem(r.texto, r.codigo);
            dest->addItem(r.texto, r.codigo);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    orig->setCurrentIndex(-1);
    dest->setCurrentIndex(-1);
}

void TelaDeUnificacao::BitBtn1Click()
{
    const bool semOrigem = orig->currentIndex() < 0, semDestino = dest->currentIndex() < 0;
    if ((semOrigem && semDestino) || (!semOrigem && !semDestino && orig->currentData() == dest->currentData())) {
        MensagemOK(u"O destino não pode ser o mesmo de origem!"_s);
        return;
    }
    if (semOrigem || semDestino)
        return;
    if (MensagemSimNao(u"Deseja Continuar?"_s) != 1)
        return;
    {
        // The processing window goes away on a failure too.
        struct Processamento
        {
            const Ambiente &a;
            explicit Processamento(const Ambiente &amb) : a(amb)
            {
                if (a.mostrarProcessamento)
                    a.mostrarProcessamento(u"\nProcessando, aguarde..."_s);
            }
            ~Processamento()
            {
                if (a.ocultarProcessamento)
                    a.ocultarProcessamento();
            }
        };
        try {
            Processamento janela(m_ambiente);
            m_unificar(m_ambiente.conexao(), orig->currentData().toInt(), dest->currentData().toInt(),
                       m_ambiente.agora());
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
    }
    MensagemOK(u"Processo Concluído!"_s);
    listar();
}

} // namespace vx::ui
