#pragma once

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/AtualizacaoAutomatica.h"
#include "core/shell/IComandasDaAgenda.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/TDMRotinas.h"
#include "core/ui/TStyles.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"

#include <QSet>

namespace vx::test {

// The main form as the register screens see it: company 1, the cashier
// CAIXA1, the configuration row of the test database and its main data
// module connected to it.
class ContextoDeTeste final : public shell::IContextoDoMenu
{
public:
    explicit ContextoDeTeste(const Clock &relogio) : m_relogio(relogio), m_tentativas(relogio)
    {
        // The order tabs the agenda books into, as the sales area lends them.
        telas.registrarServico<shell::IComandasDaAgenda>(
            [this](shell::IContextoDoMenu &) -> std::shared_ptr<shell::IComandasDaAgenda> {
                if (!comandasDaAgenda)
                    throw Error(QStringLiteral("Nenhuma agenda de comandas foi posta no contexto deste teste."));
                return {std::shared_ptr<void>(), comandasDaAgenda};
            });
        // The CNPJ lookup and the picture downloads a test points at its stand-ins.
        telas.registrarServico<shell::TDMRotinas>([this](shell::IContextoDoMenu &) {
            return std::shared_ptr<shell::TDMRotinas>(std::shared_ptr<void>(), &rotinas);
        });
        telas.registrarServico<shell::TDownload>([this](shell::IContextoDoMenu &) {
            return std::shared_ptr<shell::TDownload>(std::shared_ptr<void>(), &download);
        });
    }

    TT_EMP empresa;
    TT_USERS usuario;
    TT_CONFIG config;
    shell::SessaoDoMenu sessao;
    shell::DireitosDoUsuario direitos;
    TDM dm{TDM::Migracao::Nenhuma};
    TStyles estilo;
    shell::RegistroDeTelas telas;
    QSet<QString> habilitados, visiveis;
    // The shared dialogs a test puts in place; none: opening one is an error.
    shell::IDialogosDoMenu *dialogos = nullptr;
    shell::TDMRotinas rotinas{QString()};
    shell::TDownload download{SystemClock::instance()};
    shell::CamposFiscaisDoMenu camposFiscais;

    const TT_EMP &EmpresaAtual() const override { return empresa; }
    const TT_USERS &UsuarioAtual() const override { return usuario; }
    const TT_CONFIG &ConfigAtual() const override { return config; }
    void AtualizarConfigAtual(const TT_CONFIG &c) override { config = c; }
    void AtualizarEmpresaAtual(const TT_EMP &e) override
    {
        if (e.CDEMP() == empresa.CDEMP())
            empresa = e;
    }
    // The session as the login leaves it: the user code and the company of
    // the rows a test set, unless the test set the session's own.
    const shell::SessaoDoMenu &Sessao() const override
    {
        m_sessaoVista = sessao;
        if (m_sessaoVista.usuario.isEmpty())
            m_sessaoVista.usuario = usuario.CDUSU();
        if (m_sessaoVista.empresa.isEmpty())
            m_sessaoVista.empresa = empresa.APELIDO();
        return m_sessaoVista;
    }
    const shell::DireitosDoUsuario &Direitos() const override { return direitos; }
    TDM &DM() override { return dm; }
    const Clock &Relogio() const override { return m_relogio; }
    ControleDeTentativas &Tentativas() override { return m_tentativas; }
    const TStyles &EstiloAtual() const override { return estilo; }
    QString NomeDoSistema() const override { return QStringLiteral("Vendrix"); }
    bool Online() const override { return true; }
    shell::CamposFiscaisDoMenu CamposFiscais() const override { return camposFiscais; }
    void DefinirCamposDoDanfe(const shell::CamposFiscaisDoMenu &c) override
    {
        camposFiscais.DanfePor = c.DanfePor;
        camposFiscais.DanfeMargEsq = c.DanfeMargEsq;
        camposFiscais.DanfeMargDir = c.DanfeMargDir;
        camposFiscais.ArquivoDanfe = c.ArquivoDanfe;
    }
    bool ItemHabilitado(const QString &nome) const override { return habilitados.contains(nome); }
    bool ItemVisivel(const QString &nome) const override { return visiveis.contains(nome); }
    void HabilitarItem(const QString &nome, bool habilitado) override
    {
        if (habilitado)
            habilitados.insert(nome);
        else
            habilitados.remove(nome);
    }
    // The menu items run, in order; nothing of theirs is opened.
    void ExecutarItem(const QString &nome) override { itensExecutados << nome; }
    QStringList itensExecutados;
    const shell::RegistroDeTelas &Telas() const override { return telas; }
    // What the screens asked to open, in order, run through the opening a
    // test registered; the agenda's and the sales orders' asks are also
    // kept apart, in the form the screens give them.
    bool AbrirTela(const QString &classe, const QVariantMap &argumentos = {}) override
    {
        aberturas << QPair<QString, QVariantMap>(classe, argumentos);
        const auto a = [&](const char *nome) { return argumentos.value(QString::fromLatin1(nome)); };
        if (classe == u"TfrmAgenda")
            agendas << QPair<int, int>(a("equipamento").toInt(), a("codcli").toInt());
        else if (classe == u"TForm_Vendas" && argumentos.contains(QStringLiteral("autocod")))
            pedidosDaAgenda << QStringLiteral("%1/%2/%3/%4")
                                   .arg(a("autocod").toInt())
                                   .arg(a("cdemp").toInt())
                                   .arg(a("cdcli").toInt())
                                   .arg(a("empcli").toInt());
        else if (classe == u"TForm_Vendas" && argumentos.contains(QStringLiteral("serial")))
            pedidosDeEquipamento
                << QStringLiteral("%1/%2/%3").arg(a("cdcli").toInt()).arg(a("empcli").toInt()).arg(a("serial").toString());
        return !telas.temAbertura(classe) || telas.abrir(classe, *this, nullptr, argumentos);
    }
    QList<QPair<QString, QVariantMap>> aberturas;
    QStringList pedidosDaAgenda;
    QList<QPair<int, int>> agendas;
    QStringList pedidosDeEquipamento;
    shell::IComandasDaAgenda *comandasDaAgenda = nullptr;
    shell::IDialogosDoMenu &Dialogos() override
    {
        if (!dialogos)
            throw Error(QStringLiteral("Nenhum diálogo foi posto no contexto deste teste."));
        return *dialogos;
    }

private:
    mutable shell::SessaoDoMenu m_sessaoVista;
    const Clock &m_relogio;
    ControleDeTentativas m_tentativas;
};

} // namespace vx::test
