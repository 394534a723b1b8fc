#include "sales/forms/TFrmSelecionarItens.h"

#include "sales/cash/ListasDasVendas.h"

#include "core/db/Session.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

int inteiro(const QJsonObject &o, const char *chave)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    if (!v.isDouble() || v.toDouble() != double(v.toInt()))
        throw Error(u"O item não informa \"%1\" como um número inteiro."_s.arg(QLatin1String(chave)));
    return v.toInt();
}

} // namespace

TFrmSelecionarItens::TFrmSelecionarItens(Session &session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setWindowFlag(Qt::FramelessWindowHint);
    auto *raiz = new QVBoxLayout(this);
    Label1 = new QLabel(u"Escolha os complementos"_s, this);
    raiz->addWidget(Label1);
    auto *rolagem = new QScrollArea(this);
    auto *corpo = new QWidget(rolagem);
    m_itens = new QVBoxLayout(corpo);
    rolagem->setWidget(corpo);
    rolagem->setWidgetResizable(true);
    raiz->addWidget(rolagem);
    btnConfirmar = new QPushButton(u"Confirmar"_s, this);
    raiz->addWidget(btnConfirmar);
    connect(btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
}

void TFrmSelecionarItens::preparar(const QJsonObject &r)
{
    m_itemIndex = inteiro(r, "itemIndex");
    m_cditem = inteiro(r, "cditem");
    const int grupo = inteiro(r, "grupo");
    MaxComp = inteiro(r, "maxcomp");
    Label1->setText(u"Escolha %1 Complementos"_s.arg(MaxComp));
    QJsonArray lista;
    for (const ItemDoGrupo &i : ListasDasVendas(m_session).ItensDoGrupo(grupo))
        lista << QJsonObject{{u"codigo"_s, int(i.cditem)}, {u"descricao"_s, i.deitem}, {u"imagem"_s, i.foto}};
    CarregarItens(QString::fromUtf8(QJsonDocument(lista).toJson(QJsonDocument::Compact)));
}

void TFrmSelecionarItens::CarregarItens(const QString &json)
{
    for (qsizetype i = tiles.size() - 1; i >= 0; --i)
        delete tiles.at(i);
    tiles.clear();
    const QJsonDocument d = QJsonDocument::fromJson(json.toUtf8());
    if (!d.isArray()) {
        MensagemOK(u"Erro ao carregar os itens! JSON inválido."_s);
        return;
    }
    for (const QJsonValue v : d.array()) {
        const QJsonObject o = v.toObject();
        auto *t = new QCheckBox(u"%1  %2"_s.arg(o.value(u"codigo"_s).toInt(), 7, 10, QChar(u'0'))
                                    .arg(o.value(u"descricao"_s).toString()),
                                this);
        t->setProperty("codigo", o.value(u"codigo"_s).toInt());
        t->setProperty("descricao", o.value(u"descricao"_s).toString());
        connect(t, &QCheckBox::toggled, this, [this, t](bool marcado) {
            if (marcado && ContarSelecionados() > MaxComp) {
                t->setChecked(false);
                MensagemOK(u"Você só pode selecionar até %1 complementos."_s.arg(MaxComp));
            }
        });
        m_itens->addWidget(t);
        tiles << t;
    }
}

int TFrmSelecionarItens::ContarSelecionados() const
{
    int n = 0;
    for (const QCheckBox *t : tiles)
        n += t->isChecked() ? 1 : 0;
    return n;
}

QJsonArray TFrmSelecionarItens::selecionados() const
{
    QJsonArray out;
    for (const QCheckBox *t : tiles)
        if (t->isChecked())
            out << QJsonObject{{u"indexItem"_s, m_itemIndex},
                               {u"cditem"_s, m_cditem},
                               {u"cdcomp"_s, t->property("codigo").toInt()},
                               {u"descricao"_s, t->property("descricao").toString()}};
    return out;
}

QJsonArray TFrmSelecionarItens::execute(const QJsonObject &RecJson)
{
    preparar(RecJson);
    exec();
    return selecionados();
}

void TFrmSelecionarItens::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace vx::sales
