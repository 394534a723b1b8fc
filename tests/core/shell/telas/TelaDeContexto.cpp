/*
 * Builds a small screen that writes what the menu context reports into labels, and registers it
 * under two class names. A test can then open it through the registry and read the labels to see
 * which context the screen received.
 */
#include "tests/core/shell/telas/TelaDeContexto.h"

#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::test {

TelaDeContexto::TelaDeContexto(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"TelaDeContexto"_s);
    auto *lay = new QVBoxLayout(this);
    const auto rotulo = [&](const QString &nome, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(nome);
        lay->addWidget(l);
        return l;
    };
    // The context is read only here, while the screen is built; later changes to it do not reach
    // the labels.
    const TT_EMP &empresa = contexto.EmpresaAtual();
    lbEmpresa = rotulo(u"lbEmpresa"_s, u"%1 - %2"_s.arg(empresa.CDEMP()).arg(empresa.APELIDO().trimmed()));
    lbUsuario = rotulo(u"lbUsuario"_s, contexto.UsuarioAtual().CDUSU().trimmed());
    lbPainelDoUsuario = rotulo(u"lbPainelDoUsuario"_s, contexto.Sessao().usuario);
    lbTipoEmp = rotulo(u"lbTipoEmp"_s, QString::number(contexto.Sessao().TipoEmp));
    btnFechar = new QPushButton(u"Fechar"_s, this);
    btnFechar->setObjectName(u"btnFechar"_s);
    lay->addWidget(btnFechar);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
}

void setupShellTestScreens(shell::RegistroDeTelas &registry)
{
    // The registry keeps a factory, not a screen: each call builds a new one with dono as its Qt
    // parent, which deletes it along with itself.
    for (const QString &classe : {u"Tf_ConsFaturamento"_s, u"TF_CadUf"_s})
        registry.registrar(classe, [](shell::IContextoDoMenu &contexto, QWidget *dono) {
            return new TelaDeContexto(contexto, dono);
        });
}

} // namespace vx::test
