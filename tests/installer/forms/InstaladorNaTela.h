#pragma once

#include "installer/forms/Tf_main.h"

#include "core/db/ConnectionFile.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Setting.h"
#include "fiscal/dfe/crypto/CadeiaICPBrasil.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestIcpBrasil.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace vx::test {

using namespace Qt::StringLiterals;

// Knows a single postal code, in digits without the mask, and throws for others. The request is
// noted before the check, so refused codes are in `pedidos` too.
class CepDeTeste final : public IConsultaCep
{
public:
    TEnderecoDoCep Consultar(const QString &cep) override
    {
        pedidos << cep;
        if (cep != u"69010060")
            throw Error(u"CEP nao encontrado"_s);
        return {.cep = cep, .logradouro = u"Rua Henrique Martins"_s, .bairro = u"Centro"_s, .cidade = u"Manaus"_s,
                .uf = u"AM"_s};
    }
    QStringList pedidos;
};

// The window on the offscreen platform, typed into by keys; its home, its
// desktop folder and its settings in temporary folders.
class InstaladorNaTela : public GuiTest
{
protected:
    void SetUp() override
    {
        // Old values are kept as QByteArray because a null one means the variable was not set,
        // which differs from set but empty; TearDown relies on that.
        m_homeAnterior = qgetenv("HOME");
        m_configAnterior = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", m_usuario.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_usuario.path() + u"/config"_s).toUtf8());
        m_dadosAnterior = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", (m_usuario.path() + u"/share"_s).toUtf8());
        // The program the launcher starts, installed on this user's PATH.
        m_pathAnterior = qgetenv("PATH");
        QDir().mkpath(m_usuario.filePath(u"bin"_s));
        {
            QFile programa(m_usuario.filePath(u"bin/vendrix"_s));
            ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
            programa.write("#!/bin/sh\n");
            programa.close();
            programa.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        // The temporary folder comes first, so its "vendrix" is found before one installed on the
        // machine.
        qputenv("PATH", m_usuario.filePath(u"bin"_s).toUtf8() + ':' + m_pathAnterior);
        EsquecerConfiguracaoDeConexao();
        qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
        auto cep = std::make_unique<CepDeTeste>();
        // The pointer is taken before ownership moves to the window. It is valid only while this
        // first window lives: windows made later get a lookup of their own and m_cep is not
        // updated.
        m_cep = cep.get();
        janela = novaJanela(std::move(cep));
        janela->tentativas = {2, 100};
        dialogs().setDefaultAnswer(u"OK"_s);
        janela->show();
        QApplication::setActiveWindow(janela.get());
        processEvents();
    }
    void TearDown() override
    {
        // A test that failed halfway may leave a run going; it must end before its window and the
        // temporary folders go away.
        if (janela)
            waitUntil([this] { return !janela->instalando(); }, 120000);
        janela.reset();
        qputenv("HOME", m_homeAnterior);
        // A variable that was not set is removed again, not left empty.
        if (m_configAnterior.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_configAnterior);
        if (m_dadosAnterior.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_dadosAnterior);
        qputenv("PATH", m_pathAnterior);
        qunsetenv("VENDRIX_EXTRA_CA");
        EsquecerConfiguracaoDeConexao();
        // The runs keep the authorities' file in the user's settings, which
        // Qt reads from one place for the whole process.
        dfe::SettingRaizesICPBrasil().remove();
    }

    // Typing replaces the selected text, so an empty `texto` leaves the old one in place; tests
    // that need an empty field call clear().
    static void digitar(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        campo->selectAll();
        teclar(campo, texto);
    }
    // Key by key; letters outside ASCII as the text of a key press, as a
    // keyboard layout that has them sends them.
    static void teclar(QWidget *campo, const QString &texto)
    {
        for (const QChar c : texto) {
            if (c.unicode() < 128)
                QTest::keyClick(campo, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // The installer's window on the test company registry, its lookups of
    // postal codes answered by `cep`.
    std::unique_ptr<installer::Tf_main> novaJanela(std::unique_ptr<CepDeTeste> cep = std::make_unique<CepDeTeste>())
    {
        return std::make_unique<installer::Tf_main>(std::move(cep),
                                         shell::TDMRotinas(cnpj.url(u"/v1/cnpj/"_s), TestPki::instance().caFile()),
                                         SystemClock::instance());
    }
    // The installer closed and started again on this terminal, the contact typed in.
    void reabrirComOContato()
    {
        janela.reset();
        janela = novaJanela();
        janela->tentativas = {2, 100};
        janela->show();
        processEvents();
        preencherContato();
    }
    // Enough for a run on the default database to succeed; the address stays empty. The two
    // e-mails differ in the case of their letters, and the installer takes them as equal.
    void preencherContato()
    {
        digitar(janela->edtCNPJEMP, u"11222333000181"_s);
        digitar(janela->edtDEEMP, u"mercado bom preço ltda"_s);
        digitar(janela->edtCONTEMP, u"josé da silva"_s);
        digitar(janela->edtCIDEMP, u"manaus"_s);
        digitar(janela->edtFONEMP, u"92987654321"_s);
        digitar(janela->confimarFONEMP, u"92987654321"_s);
        digitar(janela->edtEMAILEMP, u"Jose@BomPreco.com.br"_s);
        digitar(janela->confirmarEMAILEMP, u"jose@bompreco.com.br"_s);
        digitar(janela->edtSENHA, u"Segredo-1"_s);
        digitar(janela->confirmarSenha, u"Segredo-1"_s);
        digitar(janela->edtULTNFC, u"120"_s);
        digitar(janela->edtRAIZESICP, TestIcpBrasil::instance().caFile());
    }
    // False when the run is still going after two minutes, so callers assert on it.
    bool terminou()
    {
        return waitUntil([this] { return !janela->instalando(); }, 120000);
    }

    QTemporaryDir m_usuario;
    ScopedHome home;
    StandInServer cnpj;
    CepDeTeste *m_cep = nullptr;
    std::unique_ptr<installer::Tf_main> janela;
    QByteArray m_homeAnterior;
    QByteArray m_configAnterior;
    QByteArray m_dadosAnterior;
    QByteArray m_pathAnterior;
};

} // namespace vx::test
