#pragma once

#include "core/util/QtForward.h"

#include <QString>
#include <QVariantMap>

namespace vx {
class Clock;
class ControleDeTentativas;
class TDM;
class TStyles;
class TT_CONFIG;
class TT_EMP;
class TT_USERS;
}

namespace vx::shell {

class DireitosDoUsuario;
class IDialogosDoMenu;
class RegistroDeTelas;
struct SessaoDoMenu;

// What a screen reads of the main form, and the few main-form services it
// calls. The main form implements it and hands it to every screen it opens
// through the screen registry, so a screen of any area is built against
// this interface and never includes the program's own folder.
//
// Before the login the company, user and configuration are empty entities
// and the rights grant nothing.
// The main form's fiscal-document fields that a screen's settings step
// reads (kept from the fiscal settings, the proxy password decrypted in
// memory only) and its DANFC-e fields, which the counter's step refreshes.
struct CamposFiscaisDoMenu
{
    QString ProxyHost, ProxyPorta, ProxyUser, ProxySenha;
    QString FormaEmissao, PastaSchemas;
    int DanfePor = 0;
    QString DanfeMargEsq = QStringLiteral("0"), DanfeMargDir = QStringLiteral("0"), ArquivoDanfe;
    // The DANFC-e's logo of the terminal (its settings file).
    QString Logodanfe;
};

class IContextoDoMenu
{
public:
    virtual ~IContextoDoMenu();

    // The logged company (EmpresaAtual), user (UsuarioAtual) and the
    // configuration row with key 1 (ConfigAtual).
    virtual const TT_EMP &EmpresaAtual() const = 0;
    virtual const TT_USERS &UsuarioAtual() const = 0;
    virtual const TT_CONFIG &ConfigAtual() const = 0;
    // The configuration row the general settings just wrote takes the
    // place of ConfigAtual's values (references to it stay valid).
    virtual void AtualizarConfigAtual(const TT_CONFIG &config) = 0;
    // The company row the company register just wrote: when it is the
    // logged company it takes the place of EmpresaAtual's values at once
    // (references to it stay valid, so every open screen and the counter
    // read the new certificate and data) and the status bar shows it.
    virtual void AtualizarEmpresaAtual(const TT_EMP &empresa) = 0;
    // The session fields the login copied from those rows (company type,
    // administrator, salesperson, discount limit, paths and series …).
    virtual const SessaoDoMenu &Sessao() const = 0;
    // The logged user's rights; every action checks here.
    virtual const DireitosDoUsuario &Direitos() const = 0;
    // The main data module and its connection.
    virtual TDM &DM() = 0;
    virtual const Clock &Relogio() const = 0;
    // The program's one attempt brake for passwords typed again.
    virtual ControleDeTentativas &Tentativas() = 0;
    virtual const TStyles &EstiloAtual() const = 0;
    virtual QString NomeDoSistema() const = 0;
    // A session is open (the login finished).
    virtual bool Online() const = 0;

    // The main form's fiscal fields; the DANFC-e ones (DanfePor, the
    // margins, ArquivoDanfe) are replaced by DefinirCamposDoDanfe.
    virtual CamposFiscaisDoMenu CamposFiscais() const = 0;
    virtual void DefinirCamposDoDanfe(const CamposFiscaisDoMenu &campos) = 0;

    // Menu items by component name, ignoring case. Some screens test a
    // right by an item's state, and a few switch their own item off while
    // they are open. An unknown name is neither enabled nor visible.
    virtual bool ItemHabilitado(const QString &nome) const = 0;
    virtual bool ItemVisivel(const QString &nome) const = 0;
    virtual void HabilitarItem(const QString &nome, bool habilitado) = 0;
    // Runs a menu item as a click would: the right first, then its screen
    // (the "+" of the city and district fields runs "Cidades1" and
    // "Bairros1").
    virtual void ExecutarItem(const QString &nome) = 0;
    // The screens the menu opens, for a screen that opens another, and the
    // services the main form lends them (the background downloads of
    // pictures, TDownload).
    virtual const RegistroDeTelas &Telas() const = 0;
    // Opens the registered screen `classe` with its arguments, owned by the
    // main form: through the opening the class registered (see
    // RegistroDeTelas::registrarAbertura), else created with the arguments
    // as its properties and shown modally until it closes. False when
    // nothing was opened; the reason was shown.
    //
    // A screen closes itself (close(), or reject() of a dialog); in a tab
    // of the main form its tab goes with it.
    virtual bool AbrirTela(const QString &classe, const QVariantMap &argumentos = {}) = 0;

    // The dialogs every screen shares: the F2 lookup, the text-printer
    // dialog, the report preview, the chart window and the spreadsheet
    // exports.
    virtual IDialogosDoMenu &Dialogos() = 0;
};

} // namespace vx::shell
