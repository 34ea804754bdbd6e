// Which of the locales a speech service offers is spoken for each accent.
#include "ui/SpanishVoice.h"

#include <QTest>

using namespace tasquelo;

// Lets QtTest store an Accent in a data column and fetch it back.
Q_DECLARE_METATYPE(tasquelo::Accent)

class SpanishVoiceTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs choosesByLocale once for each row added here.
    void choosesByLocale_data()
    {
        QTest::addColumn<Accent>("accent");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("chosen"); // empty: none
        const Accent spain = Accent::Spain;
        const Accent america = Accent::LatinAmerica;
        // clang-format off
        QTest::newRow("Spain among others")      << spain   << QStringList{"en_US", "es_MX", "es_ES"} << "es_ES";
        // Without es_ES, another Spanish is still better than none.
        QTest::newRow("Spain missing")           << spain   << QStringList{"en_US", "es_MX"}          << "es_MX";
        // es_419 comes last in the offer and still wins, so the choice follows a preference and
        // not the order offered.
        QTest::newRow("Latin America, es-419")   << america << QStringList{"es_ES", "es_MX", "es_419"} << "es_419";
        // es_AR is offered before es_MX, yet Mexico is taken: it ranks above the other countries.
        QTest::newRow("Latin America, Mexico")   << america << QStringList{"es_ES", "es_AR", "es_MX"} << "es_MX";
        QTest::newRow("Latin America, another")  << america << QStringList{"es_ES", "es_AR"}          << "es_AR";
        // Spain is the last resort for the Latin American accent.
        QTest::newRow("Latin America, only Spain") << america << QStringList{"en_GB", "es_ES"}        << "es_ES";
        QTest::newRow("no Spanish")              << spain   << QStringList{"en_US", "pt_BR"}          << "";
        QTest::newRow("no Spanish either")       << america << QStringList{"pt_BR"}                   << "";
        QTest::newRow("nothing offered")         << spain   << QStringList{}                          << "";
        // clang-format on
    }

    void choosesByLocale()
    {
        QFETCH(Accent, accent);
        QFETCH(QStringList, offered);
        QFETCH(QString, chosen);
        QList<QLocale> locales;
        for (const QString& name : offered)
            locales << QLocale(name);
        const std::optional<QLocale> locale = SpanishLocaleFor(accent, locales);
        // No locale becomes a null QString, which compares equal to the empty text of the rows
        // that expect none. Comparing names keeps a failure readable.
        QCOMPARE(locale ? locale->name() : QString(), chosen);
    }
};

QTEST_MAIN(SpanishVoiceTest)
#include "SpanishVoiceTest.moc"
