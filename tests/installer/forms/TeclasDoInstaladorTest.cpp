// The installer window's keys, typed by real key events on the offscreen
// platform: Enter in a field or a closed list moves to the next control in
// Tab order, buttons included (the lookup beside its field is next); on a
// button or an option Enter is the control's own and the focus stays; the
// database's fields, disabled for SQLite, are passed over.

#include "tests/installer/forms/InstaladorNaTela.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

namespace vx::test {
namespace {

class TeclasDoInstalador : public InstaladorNaTela
{
};

std::vector<LinhaDeTeclas> juntas(std::initializer_list<std::vector<LinhaDeTeclas>> partes)
{
    std::vector<LinhaDeTeclas> todas;
    for (const auto &p : partes)
        todas.insert(todas.end(), p.begin(), p.end());
    return todas;
}

TEST_F(TeclasDoInstalador, EnterSegueAOrdemDaJanela)
{
    const QKeyCombination enterDoTeclado(Qt::KeypadModifier, Qt::Key_Enter);
    ConferirLinhas(
        janela.get(), dialogs(),
        juntas({
            // Each field to the next control, a lookup button beside it
            // being one; a button is never where Enter starts a row here.
            EnterEmOrdem({u"edtCNPJEMP"_s, u"btnBuscarCNPJ"_s}),
            EnterEmOrdem({u"edtIEEMP"_s, u"edtFANTEMP"_s, u"edtDEEMP"_s, u"edtAPELIDO"_s, u"cbREGFISC"_s,
                          u"edtENDEMP"_s, u"edtNUMEMP"_s, u"edtCOMPLEMP"_s, u"edtCEPEMP"_s, u"BitBtn1"_s}),
            EnterEmOrdem({u"edtBAIEMP"_s, u"edtCIDEMP"_s, u"cbESTEMP"_s, u"edtCONTEMP"_s, u"edtFONEMP"_s,
                          u"confimarFONEMP"_s, u"edtEMAILEMP"_s, u"confirmarEMAILEMP"_s, u"edtSENHA"_s,
                          u"confirmarSenha"_s, u"edtCERTIFICADO"_s, u"edtIDCSC"_s, u"edtNRTOKEN"_s, u"edtULTNFC"_s,
                          u"edtSERIENFC"_s, u"edtULTNFEMP"_s, u"edtSERIENFE"_s, u"edtRAIZESICP"_s,
                          u"btnRaizesICP"_s}),
            {
                {.regra = "a document typed keeps its mask; Enter moves to its lookup", .controle = u"edtCNPJEMP"_s,
                 .digitado = u"11222333000181"_s, .foco = u"btnBuscarCNPJ"_s, .texto = u"11.222.333/0001-81"_s},
                {.regra = "a postal code typed keeps its mask; the keypad's Enter moves on too",
                 .controle = u"edtCEPEMP"_s, .digitado = u"69010060"_s, .teclas = {enterDoTeclado},
                 .foco = u"BitBtn1"_s, .texto = u"69.010-060"_s},
                {.regra = "letters typed in upper case; Enter moves on", .controle = u"edtFANTEMP"_s,
                 .digitado = u"bom preco"_s, .foco = u"edtDEEMP"_s, .texto = u"BOM PRECO"_s},
                {.regra = "a password as typed; Enter moves to its confirmation", .controle = u"edtSENHA"_s,
                 .digitado = u"Segredo-1"_s, .foco = u"confirmarSenha"_s, .texto = u"Segredo-1"_s},
                {.regra = "the keypad's Enter on a closed list moves on", .controle = u"cbESTEMP"_s,
                 .teclas = {enterDoTeclado}, .foco = u"edtCONTEMP"_s},
                // Enter on a button or an option is the control's: neither
                // the lookup nor the move happens.
                {.regra = "Enter on the company lookup stays there", .controle = u"btnBuscarCNPJ"_s,
                 .foco = u"btnBuscarCNPJ"_s},
                {.regra = "Enter on the postal-code lookup stays there", .controle = u"BitBtn1"_s,
                 .foco = u"BitBtn1"_s},
                {.regra = "Enter on the authorities' button stays there", .controle = u"btnRaizesICP"_s,
                 .foco = u"btnRaizesICP"_s},
                {.regra = "Enter on the SQLite option stays there", .controle = u"rbSQLite"_s,
                 .foco = u"rbSQLite"_s},
                {.regra = "Enter on Instalar stays there, nothing started", .controle = u"btnInstalar"_s,
                 .foco = u"btnInstalar"_s},
            },
        }));
    EXPECT_TRUE(m_cep->pedidos.isEmpty()) << "Enter on the lookup searched the postal code";
    EXPECT_FALSE(janela->instalando());
    EXPECT_TRUE(janela->isVisible());
}

// With PostgreSQL chosen its fields are in the order, each to the next, the
// last to the button that makes the role's password.
TEST_F(TeclasDoInstalador, EnterNosCamposDoPostgreSQL)
{
    janela->rbPostgreSQL->click();
    ConferirLinhas(janela.get(), dialogs(),
                   juntas({
                       EnterEmOrdem({u"edtSERIENFE"_s, u"edtRAIZESICP"_s, u"btnRaizesICP"_s}),
                       EnterEmOrdem({u"edtServidor"_s, u"edtPorta"_s, u"edtBanco"_s, u"edtAdministrador"_s,
                                     u"edtSenhaAdministrador"_s, u"edtUsuarioVendrix"_s, u"edtSenhaWebuser"_s,
                                     u"confirmarSenhaWebuser"_s, u"btnGerarSenha"_s}),
                       {
                           {.regra = "Enter on the PostgreSQL option stays there", .controle = u"rbPostgreSQL"_s,
                            .foco = u"rbPostgreSQL"_s},
                           {.regra = "Enter on the password button makes none", .controle = u"btnGerarSenha"_s,
                            .foco = u"btnGerarSenha"_s},
                       },
                   }));
    EXPECT_TRUE(janela->edtSenhaWebuser->text().isEmpty()) << "Enter on the button made a password";
}

} // namespace
} // namespace vx::test
